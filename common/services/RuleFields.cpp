/*
 * Cuts a rule line at its TABs and reads one field per call. Each reader takes its field from the
 * same splitter, reports an empty one before testing its characters, and writes its result only
 * when the field is valid. The end position is set in every case, so a caller can step over a bad
 * field. Diagnostics go through one hook shared by all callers.
 */
#include "common/services/RuleFields.h"

#include <atomic>
#include <limits>

namespace client {

namespace {

std::atomic<TraceHook> traceHook{nullptr};

// The field starting at `start`; `next` becomes the index of its end.
std::u16string_view FieldAt(std::u16string_view line, std::size_t start, std::size_t& next)
{
    // A start past the end is normal: after the last field of a line of 5 characters the caller
    // asks for 6, gets an empty field, and `next` stays 5.
    if (start >= line.size()) {
        next = line.size();
        return {};
    }
    next = line.find(u'\t', start);
    if (next == std::u16string_view::npos)
        next = line.size();
    return line.substr(start, next - start);
}

// Also true for an empty field, so the readers test for empty first.
bool AllOf(std::u16string_view field, char16_t low, char16_t high)
{
    for (char16_t c : field)
        if (c < low || c > high)
            return false;
    return true;
}

} // namespace

int ReadIntegerField(std::u16string_view line, std::size_t start, std::size_t& next, std::int32_t& value)
{
    const std::u16string_view field = FieldAt(line, start, next);
    if (field.empty())
        return kFieldEmpty;
    if (!AllOf(field, u'0', u'9'))
        return kFieldInvalid;
    std::int64_t number = 0;
    for (char16_t c : field) {
        number = number * 10 + (c - u'0');
        // Checked after each digit, so the 64-bit number cannot overflow however long the field
        // is: 2147483648 is refused at its tenth digit.
        if (number > std::numeric_limits<std::int32_t>::max())
            return kFieldInvalid;
    }
    value = static_cast<std::int32_t>(number);
    return kFieldRead;
}

int ReadFlagField(std::u16string_view line, std::size_t start, std::size_t& next, bool& flag)
{
    const std::u16string_view field = FieldAt(line, start, next);
    if (field.empty())
        return kFieldEmpty;
    if (!AllOf(field, u'0', u'1'))
        return kFieldInvalid;
    flag = field.front() == u'1';
    return kFieldRead;
}

int ReadTextField(std::u16string_view line, std::size_t start, std::size_t& next, std::u16string& text)
{
    const std::u16string_view field = FieldAt(line, start, next);
    if (field.empty())
        return kFieldEmpty;
    text = UnescapeFieldText(field);
    return kFieldRead;
}

std::u16string UnescapeFieldText(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            out.push_back(text[i]);
            continue;
        }
        // Stepping onto the escaped character here keeps a doubled backslash from starting a
        // second escape: backslash, backslash, n gives a backslash and an n.
        if (++i == text.size())
            break;
        switch (text[i]) {
        case u'_': out.push_back(u' '); break;
        case u'n': out.push_back(u'\n'); break;
        case u'r': out.push_back(u'\r'); break;
        case u't': out.push_back(u'\t'); break;
        default: out.push_back(text[i]); break;
        }
    }
    return out;
}

void SetTraceHook(TraceHook hook) { traceHook.store(hook); }

void TraceMessage(std::string_view format, int argument)
{
    // Loaded once, so that the pointer tested is the pointer called even if another thread changes
    // the hook in between.
    const TraceHook hook = traceHook.load();
    if (hook == nullptr)
        return;
    std::string message(format);
    if (const auto at = message.find("%d"); at != std::string::npos)
        message.replace(at, 2, std::to_string(argument));
    hook(message);
}

} // namespace client

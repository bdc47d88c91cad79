/*
 * Looks up a command's texts in an XML table of identifier ranges, which is read at the first
 * lookup and kept for the life of the process. When no row covers the command, the string
 * resources answer instead, and the prompt and tooltip are cut from that one result. A table that
 * cannot be opened or parsed stays empty, so that every command then takes its string resource.
 */
#include "editor/frame/CommandTexts.h"

#include "editor/frame/FrameTexts.h"

#include "platform/text/Conversion.h"
#include "platform/ui/Resources.h"
#include "platform/xml/Document.h"

#include <QFile>

#include <charconv>
#include <map>
#include <optional>

namespace editor {

namespace {

const QString kTableSource = QStringLiteral(":/resources/editor/frame/command-texts.xml");

// One row of the table: the texts of every command from its first identifier to `last`.
struct CommandTextRow {
    std::uint32_t last;
    std::string english;
    std::string japanese;
};

std::optional<std::uint32_t> Number(const std::optional<std::u16string>& text)
{
    if (!text)
        return std::nullopt;
    // The whole text must be digits that fit 32 bits: "12a" stops before the end and fails, as do
    // an empty text, a sign and an overflow.
    const std::string digits = text::ToUtf8(*text);
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// The rows by their first identifier; a row without a number for its identifier is left out.
std::map<std::uint32_t, CommandTextRow> ReadTable()
{
    std::map<std::uint32_t, CommandTextRow> rows;
    QFile file(kTableSource);
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    xml::Document document;
    if (!document.Parse(QString::fromUtf8(file.readAll()).toStdU16String()))
        return rows;
    for (const xml::Node& row : document.DocumentElement().ElementsByTagName(u"command")) {
        const std::optional<std::uint32_t> first = Number(row.Attribute(u"id"));
        if (!first)
            continue;
        const std::uint32_t last = Number(row.Attribute(u"last")).value_or(*first);
        // Of two rows with the same first identifier, emplace keeps the earlier one.
        rows.emplace(*first, CommandTextRow{last, text::ToUtf8(row.Attribute(u"en").value_or(u"")),
                                            text::ToUtf8(row.Attribute(u"ja").value_or(u""))});
    }
    return rows;
}

const CommandTextRow* FindRow(std::uint32_t command)
{
    static const std::map<std::uint32_t, CommandTextRow> table = ReadTable();
    // The row before the first one that starts after the command is the only candidate: with rows
    // 100 to 110 and 200 to 210, command 105 gets the first and 150 gets none.
    auto after = table.upper_bound(command);
    if (after == table.begin())
        return nullptr;
    const auto& [first, row] = *std::prev(after);
    return command >= first && command <= row.last ? &row : nullptr;
}

} // namespace

std::string GetCommandText(std::uint32_t command)
{
    // A row that lacks the text gives an empty string, not the string resource.
    if (const CommandTextRow* row = FindRow(command))
        return FrameInEnglish() ? row->english : row->japanese;
    return ui::LoadStringOrEmpty(command).toStdString();
}

std::string GetCommandPromptText(std::uint32_t command)
{
    const std::string text = GetCommandText(command);
    return text.substr(0, text.find('\n'));
}

std::string GetCommandToolTipText(std::uint32_t command)
{
    const std::string text = GetCommandText(command);
    const std::size_t newline = text.find('\n');
    // Without the check, npos + 1 would wrap to 0 and the prompt would come back as the tooltip.
    return newline == std::string::npos ? std::string() : text.substr(newline + 1);
}

} // namespace editor

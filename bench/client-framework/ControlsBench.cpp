// The speed of the framework's controls and helpers: a scroll step with its repaint in a big
// list box of 1,000,000 items (and the list's heap use, which must not grow with the count),
// SetText of 100 KB and one keystroke in a 10,000-line text in an edit control, the fitting
// routines on paths of 200 and 5,000 characters, and reading a component registry of 200
// components.
#include "client/framework/ModuleInfoHelper.h"
#include "client/framework/WindowUtilities.h"
#include "client/framework/controls/EditText_Led.h"
#include "client/framework/controls/MFCBigListBox.h"
#include "platform/registry/Registry.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// Hives and server files of the run's own in a temporary folder.
struct BenchFolder {
    // mkdtemp writes the folder's name over the X's in place, so it needs a buffer it can change.
    // The variable is then set over any inherited value.
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "controls-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no temporary folder");
        path = pattern;
        ::setenv("SUITE_REGISTRY_DIR", path.c_str(), 1);
    }
    // The error_code form does not throw when something cannot be removed, which a destructor must
    // not do; what is left then stays behind.
    ~BenchFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::filesystem::path path;
};

// A global, so that the folder exists and the variable is set before main starts the application
// or a benchmark. It is removed after main returns.
const BenchFolder gFolder;

class TextList : public client::BigListBox_Led {
public:
    TextList() : BigListBox_Led(nullptr) {}
    // Rows are made when asked for and not stored here, so the heap figures are not swelled by a
    // million texts. Widening char by char is enough because the text is ASCII.
    std::u16string GetItemText(int row) override
    {
        const std::string text = "Row " + std::to_string(row) + " of the list, a line of ordinary length";
        return std::u16string(text.begin(), text.end());
    }
};

// This counts the whole process, so the benchmark uses differences between readings.
std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

void BM_BigListScrollStepWithRepaint(benchmark::State& state)
{
    // Read before the list exists: the figure for 1000 items therefore includes the widget, its
    // showing and what the event processing allocates.
    const std::size_t before = HeapInUse();
    TextList list;
    list.resize(400, 300);
    list.show();
    QApplication::processEvents();
    list.SetItemCount(1000);
    const std::size_t withThousand = HeapInUse();
    list.SetItemCount(1000000);
    const std::size_t withMillion = HeapInUse();
    for (auto _ : state) {
        list.OnVScroll(client::MFCBigListBox::SB_LINEDOWN);
        // repaint() paints at once, whereas update() would leave the painting to an event loop
        // that does not run here.
        list.viewport()->repaint();
    }
    state.counters["heap_bytes_1000_items"] = static_cast<double>(withThousand - before);
    // Converted before subtracting, so that a heap that shrank by 200 bytes gives -200 and not a
    // huge unsigned number.
    state.counters["heap_growth_to_1000000"] = static_cast<double>(withMillion) - static_cast<double>(withThousand);
}
BENCHMARK(BM_BigListScrollStepWithRepaint)->Unit(benchmark::kMillisecond);

std::u16string Lines(int count, int length)
{
    std::u16string text;
    for (int line = 0; line < count; ++line) {
        std::string row = "Line " + std::to_string(line) + " ";
        // Pads or cuts the row to exactly `length`, number included. With the line feed,
        // Lines(1280, 79) has 1280 * 80 = 102,400 units.
        row.resize(static_cast<std::size_t>(length), 'x');
        text.append(row.begin(), row.end());
        text += u'\n';
    }
    return text;
}

void BM_EditSetText100KB(benchmark::State& state)
{
    client::EditText_Led edit(false);
    edit.resize(400, 300);
    edit.show();
    QApplication::processEvents();
    const std::u16string text = Lines(1280, 79); // 100 KB of UTF-16 in 80-unit lines
    for (auto _ : state) {
        edit.SetText(text);
        edit.viewport()->repaint();
    }
    state.counters["characters"] = static_cast<double>(text.size());
}
BENCHMARK(BM_EditSetText100KB)->Unit(benchmark::kMillisecond);

void BM_EditKeystrokeIn10000Lines(benchmark::State& state)
{
    client::EditText_Led edit(false);
    edit.resize(400, 300);
    edit.show();
    QApplication::processEvents();
    edit.SetText(Lines(10000, 60));
    edit.SetSelection(300000, 300000);
    for (auto _ : state) {
        // The text is not set again between iterations, so the keystrokes add up.
        edit.OnTypedNormalCharacter(u"x", false, false, false);
        edit.viewport()->repaint();
    }
}
BENCHMARK(BM_EditKeystrokeIn10000Lines)->Unit(benchmark::kMillisecond);

// A path of about `length` characters: a drive, a program folder, numbered folders and a file.
std::u16string PathOfLength(std::size_t length)
{
    std::u16string path = u"C:\\Program Files\\Quillmark\\";
    // Stops within 10 characters of the length, then adds the 8 of the file name. For 200, the 27
    // characters of the start and 21 folders of 8 make 195, and the result has 203.
    for (int part = 0; path.size() + 10 < length; ++part)
        path += u"folder" + std::u16string(1, static_cast<char16_t>(u'a' + part % 26)) + u"\\";
    path += u"file.txt";
    return path;
}

// One fitting routine on a path of range(0) characters into 300 pixels of the default font.
template <std::u16string (*Fit)(const client::TextMeasure&, std::u16string_view, int)>
void BM_Fitting(benchmark::State& state)
{
    // Not shown; it supplies the font to measure with, and it outlives `measure`.
    QWidget window;
    const client::TextMeasure measure = client::WindowTextMeasure(window);
    const std::u16string path = PathOfLength(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Fit(measure, path, 300));
    state.SetItemsProcessed(state.iterations());
}
// Name() replaces the template expression in the results.
BENCHMARK(BM_Fitting<client::FitTextToWindowWidth>)
    ->Name("BM_FitTextToWindowWidth")
    ->Arg(200)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fitting<client::CompactPathToWidth>)
    ->Name("BM_CompactPathToWidth")
    ->Arg(200)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);

// The data is stored with exactly the length of the string, so callers append the ending null for
// REG_SZ themselves. A null `name` sets the key's default value.
void SetValue(HKEY root, const std::string& keyName, const char* name, DWORD type, const std::string& data)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, keyName.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("no registry key");
    RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()));
    RegCloseKey(key);
}

void BM_ModuleInfoHelperLoad200(benchmark::State& state)
{
    // The library may call this function more than once; the same keys and files are then written
    // again with the same contents, so the count stays 200.
    for (int component = 0; component < 200; ++component) {
        const std::string number = std::to_string(component + 1);
        const std::string progId = "Quillmark.Component" + number;
        // Zeros fill the last group to 12 digits: component 6 has number 7, which gives eleven
        // zeros and a 7.
        const std::string clsid = "{00000000-0000-0000-0000-" + std::string(12 - number.size(), '0') + number + "}";
        const std::filesystem::path server = gFolder.path / (progId + ".server");
        std::ofstream(server) << "server";
        SetValue(HKEY_CLASSES_ROOT, progId + "\\CLSID", nullptr, REG_SZ, clsid + '\0');
        SetValue(HKEY_CLASSES_ROOT, "CLSID\\" + clsid + "\\LocalServer32", nullptr, REG_SZ, server.string() + '\0');
        const std::string entry = "Software\\Quillmark_Corp\\KMaxV4\\Component\\" + progId + "\\LookupDictionary\\1";
        // The explicit length 4 keeps the zero bytes, at which a plain C string would end; the
        // bytes are the value 5, lowest byte first.
        SetValue(HKEY_LOCAL_MACHINE, entry, "Order", REG_DWORD, std::string("\x05\0\0\0", 4));
        SetValue(HKEY_LOCAL_MACHINE, entry, "MenuText", REG_SZ, progId + '\0');
    }
    client::CModuleInfoHelper helper;
    for (auto _ : state)
        benchmark::DoNotOptimize(helper.Load());
    // To be compared with the 200 written above, as a load that misses components would look
    // faster.
    state.counters["components"] = static_cast<double>(helper.Modules().size());
}
BENCHMARK(BM_ModuleInfoHelperLoad200)->Unit(benchmark::kMillisecond);

} // namespace

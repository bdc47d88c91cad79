// A font that a document's text or a stored font name asks for makes fontconfig keep a
// pattern that it never frees; that is the library's, not the editor's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

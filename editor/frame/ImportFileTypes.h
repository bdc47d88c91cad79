// The file types the editor's Open and Save As dialogs offer, in the interface language,
// and whether the program behind an automation ProgID is installed (which decides whether
// Word files can be imported).
#pragma once

#include <QString>

#include <string>

namespace editor {

// Whether the classes root names a LocalServer32 (else InprocServer32) file for the
// ProgID's class and that file exists. The path is read as the object layer's activation
// reads it: surrounding quotes removed, nothing cut at a switch.
bool IsAutomationServerInstalled(const std::string& progId);

// The Open dialog's types as the file dialog's filter text: first the union of every
// offered pattern, then each type, last all files. PDF and Word files only when offered.
QString ImportFileFilter(bool pdfOffered, bool wordOffered);

// The Save As dialog's two types: translation documents (".tad") and TMX exports.
QString SaveAsFileFilter();

} // namespace editor

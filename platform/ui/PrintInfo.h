// What a print job tells the view's printing hooks: the page range (first and last page
// to print, the document's first and last page), the page being printed, whether to go
// on, whether a hook gave the job up, the view's own data, the text of the page shown while
// printing, whether the job is a preview, and the file the job prints to (none: the printer).
#pragma once

#include <QRect>
#include <QString>
#include <QVariant>

#include <filesystem>

namespace ui {

inline constexpr unsigned kUnknownLastPage = 0xFFFF;

struct PrintInfo {
    unsigned minPage = 1;
    unsigned maxPage = kUnknownLastPage;
    unsigned fromPage = 1;
    unsigned toPage = kUnknownLastPage;
    unsigned currentPage = 1;
    bool continuePrinting = true;
    // Set by a hook that cannot go on: no further page is printed and the job fails, leaving
    // no file behind.
    bool abandoned = false;
    QVariant userData;
    QString pageDescription;
    bool preview = false;
    // Printing on the default printer without asking.
    bool direct = false;
    std::filesystem::path printToFile;
    // The part of the page that may be drawn on, in the view's units.
    QRect drawRect;

    void SetMaxPage(unsigned page)
    {
        maxPage = page;
        toPage = std::min(toPage, page);
    }
};

} // namespace ui

// What the view tests share: a registry of their own, the application with an MDI main
// frame and the template of translation documents whose windows hold TranslatorAssistantView,
// and the test layout made for each of the four layout kinds, all writing into one log.
#pragma once

#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/views/LayoutKinds.h"
#include "editor/views/TranslatorAssistantView.h"
#include "editor/views/test/TestLayout.h"

#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/MdiFrame.h"

#include <gtest/gtest.h>

#include <vector>

namespace editor::testing {

class ViewHostFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new document of the template with one window.
    TranslatorAssistantDoc& NewDocument();
    // The document's host views, in the order their windows were made.
    static std::vector<TranslatorAssistantView*> HostViews(TranslatorAssistantDoc& document);
    static TranslatorAssistantView& FirstView(TranslatorAssistantDoc& document) { return *HostViews(document).at(0); }
    // The view's layout as the test layout it is.
    static TestLayout& LayoutOf(TranslatorAssistantView& view);
    // Runs a command along the route of the view's frame, as its menu sends it.
    static bool Run(TranslatorAssistantView& view, unsigned id);

    TestRegistry registry;
    ui::Application app;
    ui::MdiFrame* main = nullptr;
    ui::MultiDocTemplate* docTemplate = nullptr;
    LayoutLog log;
    // The template's frame maker throws while this is set.
    bool framesFail = false;

private:
    LayoutMaker savedMakers[4];
};

} // namespace editor::testing

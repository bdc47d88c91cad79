// BilingualEditor: the translation editor's program.
#include "platform/ui/GuiApplication.h"

int main(int argc, char** argv)
{
    ui::GuiApplication application(argc, argv);
    return 0;
}

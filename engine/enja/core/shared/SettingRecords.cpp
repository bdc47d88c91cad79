/*
 * Maps a code character to three grade flags; an object constructed with an unknown code allows no
 * grade, as the flags start out false.
 */
#include "engine/enja/core/shared/SettingRecords.h"

namespace enja {

void ReadingGradeOption::SetCode(char code)
{
    code_ = code;
    switch (code) {
    case ')':
        allowed_ = {true, true, true};
        break;
    case '*':
        allowed_ = {true, false, false};
        break;
    case '+':
        allowed_ = {false, true, false};
        break;
    case ',':
        allowed_ = {false, false, true};
        break;
    default:
        break;
    }
}

} // namespace enja

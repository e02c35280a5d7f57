/*
 * Checks which key presses confirm a dialog, as a table of cases run through one static function
 * that gets all it needs as arguments.
 */
#include "controls/dialog_keys.h"

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

struct KeyCase {
    int key;
    bool autoRepeat;
    bool multiLine;
    bool hasConfirm;
    bool confirms;
};

class EnterToConfirm : public ::testing::TestWithParam<KeyCase> {};

TEST_P(EnterToConfirm, Decision)
{
    const auto& c = GetParam();
    EXPECT_EQ(DialogKeys::confirmsOnKey(c.key, c.autoRepeat, c.multiLine, c.hasConfirm), c.confirms);
}

// The first row is the plain case that confirms. Every later row changes one input of it: Enter
// confirms as well, while a held key, a multi-line field, a missing confirm action or another key
// must not.
INSTANTIATE_TEST_SUITE_P(Keys, EnterToConfirm,
                         ::testing::Values(KeyCase{Qt::Key_Return, false, false, true, true},
                                           KeyCase{Qt::Key_Enter, false, false, true, true},
                                           KeyCase{Qt::Key_Return, true, false, true, false},
                                           KeyCase{Qt::Key_Return, false, true, true, false},
                                           KeyCase{Qt::Key_Return, false, false, false, false},
                                           KeyCase{Qt::Key_Space, false, false, true, false},
                                           KeyCase{Qt::Key_Escape, false, false, true, false}));

} // namespace
} // namespace flirtdex

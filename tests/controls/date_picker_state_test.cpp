// The date picker's month and year: stepping, choosing a year, the range.
#include "controls/date_picker_state.h"

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

// A picker over 15 March 2022 to 10 February 2024, showing June 2023.
class DatePicker : public ::testing::Test {
protected:
    DatePicker()
    {
        picker.setFirst({2022, 3, 15});
        picker.setLast({2024, 2, 10});
        picker.setSelected({2023, 6, 20});
    }
    [[nodiscard]] QDate shown() const { return {picker.year(), picker.month() + 1, 1}; }

    DatePickerState picker;
};

TEST_F(DatePicker, TheYearsOfTheRangeCanBeChosenDirectly)
{
    EXPECT_EQ(picker.years(), (QVariantList{2022, 2023, 2024}));
    EXPECT_EQ(picker.yearIndex(), 1);
    picker.showYear(2022);
    EXPECT_EQ(shown(), QDate(2022, 6, 1)) << "the same month";
    EXPECT_EQ(picker.yearIndex(), 0);
    picker.showYear(2024);
    EXPECT_EQ(shown(), QDate(2024, 2, 1)) << "June 2024 lies beyond the range: its last month";
    picker.goBack();
    picker.showYear(2022);
    EXPECT_EQ(shown(), QDate(2022, 3, 1)) << "January 2022 lies before it: its first month";
    EXPECT_EQ(picker.selected(), QDate(2023, 6, 20)) << "turning months chooses nothing";
}

struct Step {
    int months;
    QDate shown;
};

class DatePickerStep : public DatePicker, public ::testing::WithParamInterface<Step> {};

// The wheel and Page Up and Down move by months and stop at the range's ends.
TEST_P(DatePickerStep, StopsAtTheEndsOfTheRange)
{
    picker.stepMonths(GetParam().months);
    EXPECT_EQ(shown(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Months, DatePickerStep,
                         ::testing::Values(Step{1, {2023, 7, 1}}, Step{-1, {2023, 5, 1}}, Step{7, {2024, 1, 1}},
                                           Step{8, {2024, 2, 1}}, Step{30, {2024, 2, 1}}, Step{-15, {2022, 3, 1}},
                                           Step{-40, {2022, 3, 1}}));

} // namespace
} // namespace flirtdex

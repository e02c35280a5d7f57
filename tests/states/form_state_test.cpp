// The form state of the dialogs: what counts as changed since the form opened,
// and which required texts hold the main button back.
#include "states/form_state.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

TEST(FormState, ChangedMeansDifferentFromTheStartNotTouched)
{
    FormState form;
    form.setValues({u"Tanzkurs"_s, 2, false, QVariantList{QVariantMap{{u"selected"_s, false}}}});
    form.start();
    EXPECT_FALSE(form.edited());

    QSignalSpy changes(&form, &FormState::valuesChanged);
    form.setValues({u"Tanzkurs!"_s, 2, false, QVariantList{QVariantMap{{u"selected"_s, false}}}});
    EXPECT_TRUE(form.edited());
    // A value in a nested list counts too (the tag chips).
    form.setValues({u"Tanzkurs"_s, 2, false, QVariantList{QVariantMap{{u"selected"_s, true}}}});
    EXPECT_TRUE(form.edited());
    // Typed back to what it was, nothing is changed.
    form.setValues({u"Tanzkurs"_s, 2.0, false, QVariantList{QVariantMap{{u"selected"_s, false}}}});
    EXPECT_FALSE(form.edited());
    EXPECT_EQ(changes.count(), 3);

    // A new start takes the values as they are.
    form.setValues({u"Kino"_s, 3, true, QVariantList{}});
    form.start();
    EXPECT_FALSE(form.edited());
}

TEST(FormState, EveryRequiredTextMustHoldMoreThanSpaces)
{
    FormState form;
    form.setBlankHints({u"Titel fehlt"_s, u"Inhalt fehlt"_s});
    struct Case {
        QStringList texts;
        bool canSave;
        QStringList hints;
    };
    const Case cases[] = {
        {{u""_s, u""_s}, false, {u"Titel fehlt"_s, u"Inhalt fehlt"_s}},
        {{u"  \t"_s, u"Popcorn"_s}, false, {u"Titel fehlt"_s, u""_s}},
        {{u"Kino"_s, u"\n"_s}, false, {u""_s, u"Inhalt fehlt"_s}},
        {{u" Kino "_s, u"Popcorn"_s}, true, {u""_s, u""_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.join(u'|').toStdString());
        form.setRequired(c.texts);
        EXPECT_EQ(form.canSave(), c.canSave);
        EXPECT_EQ(form.hints(), c.hints);
    }
    // Without a required text, the form can always be saved.
    form.setRequired({});
    EXPECT_TRUE(form.canSave());
}

} // namespace
} // namespace flirtdex

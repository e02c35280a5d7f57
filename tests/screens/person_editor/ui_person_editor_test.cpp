// The person editor dialog in the real window: its fields, the name it waits
// for and a message raised while it is open.
#include "support/window/ui_window.h"

#include <QTest>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

class PersonEditorWindow : public test::Window {
protected:
    void openNewPerson()
    {
        load();
        openPage(Page::People);
        click(item("addPersonButton"));
        ASSERT_TRUE(waitOpened("personEditorDialog"));
    }
    // The filled background of a field, found through its input.
    QQuickItem* background(const char* input) { return item(input)->property("background").value<QQuickItem*>(); }
};

struct FieldCase {
    const char* field;
    const char* input;
    const char* background;  // where the filled background is: the input, or its scroll frame
    QString label;
    QString icon;
};

// Name, status, location and note are alike: a label above, a filled field of
// radius 14 with its icon inside, no outline until focused, then the fixed
// violet outline.
TEST_F(PersonEditorWindow, EveryFieldIsFilledWithItsLabelAndIcon)
{
    openNewPerson();
    const Theme& theme = *app.theme();
    const FieldCase cases[] = {
        {"nameField", "nameFieldInput", "nameFieldInput", u"Name *"_s, u"person_outline"_s},
        {"statusChoice", "statusChoiceInput", "statusChoiceInput", u"Status"_s, u"flag_outlined"_s},
        {"locationField", "locationFieldInput", "locationFieldInput", u"Ort (optional)"_s, u"location_on_outlined"_s},
        {"notesField", "notesFieldInput", "notesFieldFrame", u"Private Notiz (optional)"_s, u"notes_outlined"_s},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.field);
        QQuickItem* field = item(c.field);
        ASSERT_NE(field, nullptr);
        // The label is the first line of the field, above the input.
        QQuickItem* label = field->childItems().value(0);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->property("text").toString(), c.label);
        EXPECT_LT(label->mapToScene({0, label->height()}).y(), item(c.input)->mapToScene({0, 0}).y() + 1);

        QQuickItem* filled = background(c.background);
        ASSERT_NE(filled, nullptr);
        EXPECT_EQ(filled->property("color").value<QColor>(), theme.field());
        EXPECT_DOUBLE_EQ(filled->property("radius").toDouble(), 14.0);
        EXPECT_EQ(filled->property("icon").toString(), c.icon);

        item(c.input)->forceActiveFocus();
        idle();
        QObject* border = filled->property("border").value<QObject*>();
        EXPECT_DOUBLE_EQ(border->property("width").toDouble(), 1.0);
        EXPECT_EQ(border->property("color").value<QColor>().rgba(), 0xFFB58CFFu);
        EXPECT_EQ(label->property("color").value<QColor>().rgba(), 0xFFB58CFFu);
    }
    // The name field, no longer focused, has no outline.
    EXPECT_DOUBLE_EQ(background("nameFieldInput")->property("border").value<QObject*>()->property("width").toDouble(),
                     0.0);
    // The note's icon sits at its top left, not in the middle of its lines.
    QQuickItem* noteIcon = background("notesFieldFrame")->childItems().value(0);
    ASSERT_NE(noteIcon, nullptr);
    EXPECT_LT(noteIcon->y(), background("notesFieldFrame")->height() / 4);
    EXPECT_EQ(item("notesFieldPlaceholder")->property("text").toString(),
              u"Platz für ausführliche private Notizen …"_s);
    EXPECT_TRUE(item("notesFieldPlaceholder")->isVisible()) << "the field is empty";
}

// A message the modal dialog raises while it is open (a failure to save, say)
// is drawn above the dialog's dim, in its own colours.
TEST_F(PersonEditorWindow, AMessageFromTheOpenDialogIsDrawnAboveItsDim)
{
    openNewPerson();
    const QString text = u"Profil konnte nicht gespeichert werden: "_s;
    ASSERT_TRUE(QMetaObject::invokeMethod(find("personEditorDialog"), "message", Q_ARG(QString, text)));
    ASSERT_TRUE(opened("personEditorDialog"));
    QQuickItem* message = item("shortMessage");
    ASSERT_TRUE(message->isVisible());
    EXPECT_EQ(message->property("text").toString(), text);
    idle();

    const QImage shot = window->grabWindow();
    ASSERT_FALSE(shot.isNull());
    QQuickItem* bar = message->parentItem();
    // A point inside the message's box, left of its text.
    const QPointF inside = bar->mapToScene({6, bar->height() / 2});
    const qreal ratio = shot.devicePixelRatio();
    const QColor drawn = shot.pixelColor((inside * ratio).toPoint());
    const QColor expected = app.theme()->message();
    EXPECT_NEAR(drawn.red(), expected.red(), 2);
    EXPECT_NEAR(drawn.green(), expected.green(), 2);
    EXPECT_NEAR(drawn.blue(), expected.blue(), 2);
}

} // namespace
} // namespace flirtdex

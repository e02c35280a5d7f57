// Privacy mode's one rule: what takes the place of private content, and how
// a list model follows the switch.
#include "states/privacy.h"
#include "states/row_list_model.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;
using Content = Privacy::Content;

struct Case {
    const char* name;
    Content content;
    QVariant value;
    QVariant shown;  // in privacy mode
};

class PrivacyRule : public ::testing::TestWithParam<Case> {};

TEST_P(PrivacyRule, HidesByKindAndKeepsValuesOutsidePrivacyMode)
{
    const Case& c = GetParam();
    EXPECT_EQ(Privacy::shown(c.content, c.value, false), c.value);
    EXPECT_EQ(Privacy::shown(c.content, c.value, true), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, PrivacyRule,
    ::testing::Values(Case{"name", Content::Name, u"Mara Lenz"_s, u"Privater Eintrag"_s},
                      Case{"blankName", Content::Name, u" "_s, u"Privater Eintrag"_s},
                      Case{"initial", Content::Initial, u"M"_s, u"•"_s},
                      Case{"picture", Content::Picture, u"file:///p/m.png"_s, QString()},
                      Case{"note", Content::Text, u"kennt Jazz"_s, u"—"_s},
                      // An empty text stays empty, so a view keeps its "none yet" text.
                      Case{"emptyNote", Content::Text, u""_s, u""_s},
                      Case{"nullNote", Content::Text, QVariant::fromValue(nullptr), QVariant::fromValue(nullptr)},
                      Case{"tags", Content::Text, QStringList{u"Jazz"_s, u"Kino"_s},
                           QStringList{u"—"_s, u"—"_s}}),
    [](const auto& row) { return std::string(row.param.name); });

class PrivacyModel : public ::testing::Test {
protected:
    void TearDown() override { Privacy::instance()->setOn(false); }
};

TEST_F(PrivacyModel, PrivateRolesFollowTheSwitchAndTheRestStays)
{
    RowListModel model({u"id"_s, u"name"_s, u"count"_s});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setPrivateRoles({{u"name"_s, Content::Name}});
    model.setRows({Row{{u"id"_s, u"a"_s}, {u"name"_s, u"Mara"_s}, {u"count"_s, 3}}});
    const QModelIndex row = model.index(0);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    Privacy::instance()->setOn(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.data(row, model.role(u"name")).toString(), u"Privater Eintrag"_s);
    EXPECT_EQ(model.data(row, model.role(u"count")).toInt(), 3);
    EXPECT_EQ(model.data(row, model.role(u"id")).toString(), u"a"_s);

    Privacy::instance()->setOn(false);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(model.data(row, model.role(u"name")).toString(), u"Mara"_s);
}

// The views read the same switch that the window and the models set: QML's
// singleton is this one object, not one of its own per engine.
TEST_F(PrivacyModel, ViewsSeeTheOneSwitch)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Flirtdex\nQtObject { readonly property bool on: Privacy.on }", QUrl());
    std::unique_ptr<QObject> view(component.create());
    ASSERT_TRUE(view) << component.errorString().toStdString();
    EXPECT_FALSE(view->property("on").toBool());
    Privacy::instance()->setOn(true);
    EXPECT_TRUE(view->property("on").toBool());
}

} // namespace
} // namespace flirtdex

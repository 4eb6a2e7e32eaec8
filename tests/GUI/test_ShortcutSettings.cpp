/*
 * Tests how CShortcutSettings reads key bindings from an INI file, one section per group. It turns
 * each value into a QKeySequence, with modifiers added where the value form allows it. It records
 * each distinct sequence per group and key, and can build QShortcut objects from them. Each test
 * writes a temporary file, builds the settings from its path, calls setGroup and only then queries
 * keys. The last test reads the shipped file from the source tree.
 */
#include "GUI/ShortcutSettings.h"

#include "GuiTestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QShortcut>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// dir is declared before path, so the directory exists when path is built from it in the
// initialiser list, since members are initialised in declaration order.
struct ShortcutFile
{
    QTemporaryDir dir;
    QString path;
    explicit ShortcutFile(const char* text) : path(dir.filePath("shortcuts.ini"))
    {
        // The QFile closes at the end of the constructor, so the text is on disk before
        // CShortcutSettings reads the path.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

// Values come in three forms: a QKeySequence standard-key name, a Qt::Key_ name, and plain text
// such as "Up". The tests expect an empty sequence for an unknown name, for an empty value, for a
// missing key and for the FullScreen entry.
const char* const kFile = "[Menu]\n"
                          "openProjectAct=QKeySequence::Open\n"
                          "helpAct=QKeySequence::NoSuchKey\n"
                          "aboutAct=QKeySequence::FullScreen\n"
                          "homepageAct=\n"
                          "exitAct=Ctrl+Q, X\n"
                          "[CropWindow]\n"
                          "moveLeft=Qt::Key_Left\n"
                          "moveRight=Qt::Key_Nothing\n"
                          "moveUp=Up\n"
                          "[RawModule]\n"
                          "zoomIn=Qt::Key_Enter\n";

// The modifiers are kept as plain ints because keySequence takes its modifier argument that way.
const int kShift = Qt::ShiftModifier;
const int kCtrl = Qt::ControlModifier;

}  // namespace

TEST(ShortcutSettings, ThreeValueForms)
{
    ShortcutFile file(kFile);
    CShortcutSettings settings(file.path);
    settings.setGroup("Menu");
    EXPECT_EQ(settings.keySequence("openProjectAct", 0), QKeySequence(QKeySequence::Open));
    // Modifiers are not applied to the standard-key form.
    EXPECT_EQ(settings.keySequence("openProjectAct", kShift), QKeySequence(QKeySequence::Open));
    EXPECT_TRUE(settings.keySequence("helpAct", 0).isEmpty());
    EXPECT_TRUE(settings.keySequence("aboutAct", 0).isEmpty());
    EXPECT_TRUE(settings.keySequence("homepageAct", 0).isEmpty());
    EXPECT_TRUE(settings.keySequence("missingAct", 0).isEmpty());
    // Only the first chord of "Ctrl+Q, X" is kept, so count() is 1 and the sequence equals Ctrl+Q
    // alone.
    const QKeySequence exit = settings.keySequence("exitAct", 0);
    EXPECT_EQ(exit.count(), 1);
    EXPECT_EQ(exit, QKeySequence(Qt::CTRL | Qt::Key_Q));

    settings.setGroup("CropWindow");
    EXPECT_EQ(settings.keySequence("moveLeft", 0), QKeySequence(Qt::Key_Left));
    // The Qt::Key_ form ORs the modifier into the key: kShift with Key_Left gives Shift+Left.
    EXPECT_EQ(settings.keySequence("moveLeft", kShift), QKeySequence(Qt::SHIFT | Qt::Key_Left));
    EXPECT_EQ(settings.keySequence("moveLeft", kCtrl), QKeySequence(Qt::CTRL | Qt::Key_Left));
    EXPECT_TRUE(settings.keySequence("moveRight", 0).isEmpty());
    // The plain-text form takes modifiers as well: "Up" with kCtrl gives Ctrl+Up.
    EXPECT_EQ(settings.keySequence("moveUp", kCtrl), QKeySequence(Qt::CTRL | Qt::Key_Up));

    settings.setGroup("RawModule");
    // Only the key of the first chord is compared.
    EXPECT_EQ(settings.keySequence("zoomIn", 0)[0].key(), Qt::Key_Enter);
}

TEST(ShortcutSettings, RecordsEachKeyOnce)
{
    ShortcutFile file(kFile);
    CShortcutSettings settings(file.path);
    settings.setGroup("CropWindow");
    // Six lookups cover three distinct modifier sets, so three sequences are recorded, in the
    // order of first use. Index 1 is therefore Shift+Left.
    for (int round = 0; round < 2; ++round) {  // two crop windows register the same keys
        for (int mods : {0, kShift, kCtrl})
            settings.keySequence("moveLeft", mods);
    }
    EXPECT_EQ(settings.sequenceCount("CropWindow", "moveLeft"), 3);
    EXPECT_EQ(settings.sequenceAt("CropWindow", "moveLeft", 1), QKeySequence(Qt::SHIFT | Qt::Key_Left));
    // Indexes past the end or below zero give an empty sequence. Group names match by case, so
    // "cropwindow" finds nothing.
    EXPECT_TRUE(settings.sequenceAt("CropWindow", "moveLeft", 3).isEmpty());
    EXPECT_TRUE(settings.sequenceAt("CropWindow", "moveLeft", -1).isEmpty());
    EXPECT_TRUE(settings.sequenceAt("cropwindow", "moveLeft", 0).isEmpty());

    settings.setGroup("Menu");
    settings.keySequence("homepageAct", 0);
    settings.keySequence("helpAct", 0);
    // Empty results are never recorded, and a group with nothing recorded is left out of
    // recorded(). That leaves CropWindow as the only entry.
    EXPECT_EQ(settings.sequenceCount("Menu", "homepageAct"), 0);
    EXPECT_EQ(settings.sequenceCount("Menu", "helpAct"), 0);
    ASSERT_EQ(settings.recorded().size(), 1);
    EXPECT_EQ(settings.recorded()[0]->name, QString("CropWindow"));
}

TEST(ShortcutSettings, CreatesShortcutsOnlyForKeys)
{
    ShortcutFile file(kFile);
    CShortcutSettings settings(file.path);
    QWidget parent;
    // Before any setGroup call, createShortcut returns null instead of a shortcut.
    EXPECT_EQ(settings.createShortcut(&parent, "moveLeft", 0), nullptr);  // no group yet
    settings.setGroup("CropWindow");
    QShortcut* shortcut = settings.createShortcut(&parent, "moveLeft", kShift);
    ASSERT_NE(shortcut, nullptr);
    EXPECT_EQ(shortcut->parent(), &parent);
    EXPECT_EQ(shortcut->context(), Qt::WindowShortcut);
    EXPECT_EQ(shortcut->key(), QKeySequence(Qt::SHIFT | Qt::Key_Left));
    // A key that yields an empty sequence gets no shortcut.
    EXPECT_EQ(settings.createShortcut(&parent, "moveRight", 0), nullptr);
}

TEST(ShortcutSettings, MissingFileGivesNoKeys)
{
    QTemporaryDir dir;
    // A path to a file that does not exist gives empty sequences and records nothing.
    CShortcutSettings settings(dir.filePath("none.ini"));
    settings.setGroup("Menu");
    EXPECT_TRUE(settings.keySequence("openProjectAct", 0).isEmpty());
    EXPECT_TRUE(settings.recorded().isEmpty());
    EXPECT_TRUE(CShortcutSettings::defaultPath().endsWith("/settings/shortcuts.ini"));
}

TEST(ShortcutSettings, ShippedFileParses)
{
    // MP_SOURCE_DIR is joined to the relative path by string-literal concatenation, so the test
    // reads the file from the source tree rather than a copy.
    const QString path = QStringLiteral(MP_SOURCE_DIR "/settings/shortcuts.ini");
    ASSERT_TRUE(QFileInfo::exists(path));
    CShortcutSettings settings(path);
    settings.setGroup("Menu");
    EXPECT_EQ(settings.keySequence("openProjectAct", 0), QKeySequence(QKeySequence::Open));
    settings.setGroup("GeometryPainter");
    EXPECT_EQ(settings.keySequence("moveDown", kCtrl), QKeySequence(Qt::CTRL | Qt::Key_Down));
}

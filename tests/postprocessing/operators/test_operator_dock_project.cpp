// The HDR operator dock in project files, its export buttons and their
// styles.
#include "OperatorDockFixture.h"

#include "engine/MP_State.h"

#include <QIcon>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>

using T = COperatorDockTest;

// Each test gets a fresh temporary folder with an INI settings file inside it. `dir` must be
// declared before `settings`, because the settings initialiser calls `dir.filePath`, and members
// are built in declaration order.
class OperatorDockProjectTest : public OperatorDockTest
{
protected:
    QTemporaryDir dir;
    QSettings settings{dir.filePath("project.ini"), QSettings::IniFormat};
};

// One save of a freshly opened dock writes 35 keys, 24 of them parameters. Keys are numbered with
// four zero-padded digits. Operator0001 has a Parameter0004 but Operator0000 does not, so
// operators carry different numbers of parameters. Parameter values are stored as floats, for
// example 0.2 for Operator0000/Parameter0002.
TEST_F(OperatorDockProjectTest, SavesThirtyFiveKeys)
{
    HDROperatorDockWidget& d = open();
    d.SaveProject(&settings, dir.path());
    const QStringList keys = settings.allKeys();
    EXPECT_EQ(keys.size(), 35);
    int parameters = 0;
    for (const QString& key : keys)
        parameters += key.contains("/Parameter") ? 1 : 0;
    EXPECT_EQ(parameters, 24);
    EXPECT_TRUE(keys.contains("OperatorDock/Operator0001/Parameter0004"));
    EXPECT_FALSE(keys.contains("OperatorDock/Operator0000/Parameter0004"));
    EXPECT_FLOAT_EQ(settings.value("OperatorDock/Operator0000/Parameter0002").toFloat(), 0.2f);
}

// Every control set on the first dock must come back on a new dock, without either update signal
// being emitted during the load.
TEST_F(OperatorDockProjectTest, RoundTrip)
{
    HDROperatorDockWidget& d = open();
    // Choosing this preset moves the operator list to row 2 and slider (2, 4) to 20, as the checks
    // after loading show.
    T::presets(d)->setCurrentIndex(T::presets(d)->findText("HDR Preset LumDist weich"));
    T::sigmoid(d)->setValueQuantised(-40);
    T::depthSmooth(d)->setValueQuantised(80);
    T::invert(d)->setChecked(true);
    T::deghost(d)->setChecked(true);
    T::local(d)->setChecked(false);
    T::localMethod(d)->setCurrentIndex(3);
    T::blend(d)->setValueQuantised(150);
    T::sharpness(d)->setValueQuantised(30);
    T::panorama(d)->setChecked(true);
    T::fusion(d)->setCurrentIndex(1);
    d.SaveProject(&settings, dir.path());

    HDROperatorDockWidget other(QStringLiteral("HDR Algorithmen"));
    QSignalSpy updated(&other, &HDROperatorDockWidget::operatorUpdated);
    QSignalSpy forced(&other, &HDROperatorDockWidget::operatorUpdatedForced);
    // The host's call log is cleared here so that only the calls made by LoadProject are compared:
    // exactly one "sync".
    host.calls.clear();
    other.LoadProject(&settings, dir.path());
    EXPECT_EQ(updated.count() + forced.count(), 0);
    EXPECT_EQ(T::presets(other)->currentText(), "HDR Preset LumDist weich");
    EXPECT_EQ(T::list(other)->currentRow(), 2);
    EXPECT_EQ(T::slider(other, 2, 4)->value(), 20);
    EXPECT_EQ(T::sigmoid(other)->value(), -40);
    EXPECT_EQ(T::depthSmooth(other)->value(), 80);
    EXPECT_TRUE(T::invert(other)->isChecked());
    EXPECT_TRUE(T::deghost(other)->isChecked());
    EXPECT_FALSE(T::local(other)->isChecked());
    // Unchecking `local` disables the method box, yet its stored index 3 is still restored.
    EXPECT_FALSE(T::localMethod(other)->isEnabled());
    EXPECT_EQ(T::localMethod(other)->currentIndex(), 3);
    EXPECT_EQ(T::blend(other)->value(), 150);
    EXPECT_EQ(T::sharpness(other)->value(), 30);
    EXPECT_TRUE(T::panorama(other)->isChecked());
    // Fusion was saved at index 1 but reads back as 0 after loading, with mode1 checked.
    EXPECT_EQ(T::fusion(other)->currentIndex(), 0);
    EXPECT_TRUE(T::mode1(other)->isChecked());
    EXPECT_EQ(host.calls, QStringList({"sync"}));
    // The engine snapshot already holds row 2's kernel and the sigmoid's normalised value right
    // after loading, even though no update signal was sent.
    EXPECT_EQ(other.snapshot().kernel, "MP_calcPixelFastHDRdistance");
    EXPECT_FLOAT_EQ(other.snapshot().sigmoid, T::sigmoid(other)->valueNormalized());
}

// An operator chosen and a slider moved by hand match no preset; they come
// back as stored, although the loading dock stands on another preset (as
// after a new project) and the stored preset index is that of the first row.
TEST_F(OperatorDockProjectTest, HandMadeOperatorValuesComeBack)
{
    HDROperatorDockWidget& d = open();
    T::list(d)->setCurrentRow(2);
    T::slider(d, 2, 2)->setValueNormalized(0.9f);
    T::slider(d, 2, 4)->setValueNormalized(0.5f);
    // The value is read back rather than 0.9 being used, because the slider may quantise what it
    // is given. The later comparison needs the exact stored float.
    const float moved = T::slider(d, 2, 2)->valueNormalized();
    ASSERT_EQ(T::list(d)->currentRow(), 2);
    ASSERT_EQ(T::presets(d)->currentIndex(), 0);
    d.SaveProject(&settings, dir.path());

    HDROperatorDockWidget other(QStringLiteral("HDR Algorithmen"));
    // Moving the new dock to another preset first shows that the stored operator and slider values
    // win over that preset's values.
    other.ResetPreset();
    QSignalSpy updated(&other, &HDROperatorDockWidget::operatorUpdated);
    other.LoadProject(&settings, dir.path());
    EXPECT_EQ(updated.count(), 0);
    EXPECT_EQ(T::list(other)->currentRow(), 2);
    EXPECT_EQ(T::presets(other)->currentIndex(), 0);
    EXPECT_FLOAT_EQ(T::slider(other, 2, 2)->valueNormalized(), moved);
    EXPECT_FLOAT_EQ(T::slider(other, 2, 4)->valueNormalized(), 0.5f);
    auto* stack = qobject_cast<QStackedWidget*>(T::page(other, 2)->parentWidget());
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->currentWidget(), T::page(other, 2));
    EXPECT_EQ(T::smoothing(other)->currentIndex(), 3);  // "weich"
    EXPECT_EQ(other.snapshot().kernel, "MP_calcPixelFastHDRdistance");
    // The engine block's entry at 2 * MP_MAX_PARAMETERSETS holds the hand-moved value of slider
    // (2, 2).
    EXPECT_FLOAT_EQ(other.snapshot().block[2 * MP_MAX_PARAMETERSETS], moved);
}

TEST_F(OperatorDockProjectTest, MissingKeysAndRowsOutsideTheList)
{
    HDROperatorDockWidget& d = open();
    // These three controls are changed before a load from an empty file. Sigmoid and preset are
    // overwritten by their defaults, while panorama has no default and keeps its state.
    T::panorama(d)->setChecked(true);
    T::sigmoid(d)->setValueQuantised(50);
    T::presets(d)->setCurrentIndex(5);
    d.LoadProject(&settings, dir.path());  // no keys at all
    EXPECT_EQ(T::list(d)->currentRow(), 0);
    EXPECT_EQ(T::presets(d)->currentIndex(), 0);
    EXPECT_EQ(T::slider(d, 0, 2)->value(), 20);  // table row 1 applied
    EXPECT_EQ(T::slider(d, 3, 1)->value(), 0);  // other rows at their minimum
    EXPECT_EQ(T::slider(d, 3, 3)->value(), -360);
    EXPECT_EQ(T::sigmoid(d)->value(), 0);
    EXPECT_EQ(T::depthSmooth(d)->value(), 50);
    EXPECT_FALSE(T::invert(d)->isChecked());
    EXPECT_FALSE(T::deghost(d)->isChecked());
    EXPECT_TRUE(T::local(d)->isChecked());
    EXPECT_EQ(T::localMethod(d)->currentIndex(), 2);
    EXPECT_TRUE(T::panorama(d)->isChecked());  // no key: kept

    // Operator 99 lies outside the list, so the row falls back to the stored preset 1. Preset, row
    // and kernel all follow that preset.
    settings.setValue("OperatorDock/Operator", 99);
    settings.setValue("OperatorDock/Preset", 1);
    d.LoadProject(&settings, dir.path());
    EXPECT_EQ(T::presets(d)->currentIndex(), 1);
    EXPECT_EQ(T::list(d)->currentRow(), 1);
    EXPECT_EQ(d.currentKernelName(), "MP_calcPixelFastHDRentropy");
}

// The four export buttons are shown according to the host application name and type. The match is
// case-sensitive: "photoshop"/"filter" shows none. "Lightroom" with an empty type shows only
// button 0.
TEST_F(OperatorDockTest, ExportButtonsByHost)
{
    HDROperatorDockWidget& d = open();
    const QList<QPushButton*> buttons = T::exportButtons(d);
    const struct {
        const char* application;
        const char* type;
        bool shown[4];
    } cases[] = {
        {"Photoshop", "FILTER", {false, true, false, true}},
        {"Photoshop Elements", "AUTOMATE", {false, false, true, false}},
        {"Lightroom", "", {true, false, false, false}},
        {"photoshop", "filter", {false, false, false, false}},
    };
    for (const auto& c : cases) {
        d.setImportApplication(c.application, c.type);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(!buttons[i]->isHidden(), c.shown[i]) << c.application << " " << i;
    }
    EXPECT_EQ(buttons[0]->property("style").toString(), "green");
    EXPECT_EQ(buttons[3]->property("style").toString(), "red");
    EXPECT_EQ(buttons[1]->text(), "  Export -> Photoshop");

    // Button 1 asks the host to export.
    buttons[1]->click();
    EXPECT_EQ(host.calls, QStringList({"export"}));
    // With the save prompt set to 1, button 3 clears it to 0 and asks the host to close.
    MP_SetSavePrompt(1);
    buttons[3]->click();
    EXPECT_EQ(MP_GetSavePrompt(), 0);
    EXPECT_EQ(host.calls.last(), "close");
    // The prompt is set back to 1 so later tests do not start with it cleared.
    MP_SetSavePrompt(1);
}

TEST(OperatorDockIcons, TheButtonsThemeIconsAreShipped)
{
    // The current theme name is kept and restored at the end, so switching to "silk" for the
    // lookups does not leak into other tests.
    const QString theme = QIcon::themeName();
    QIcon::setThemeName(QStringLiteral("silk"));
    for (const char* name : {"SetDefault", "PfeilRechts", "HDRMode1", "HDRMode2", "KontextMenuToDefault",
                             "PluginSendTo", "PluginCancel", "TiefenkarteSpeichern"})
        EXPECT_TRUE(QIcon::hasThemeIcon(QLatin1String(name))) << name;
    QIcon::setThemeName(theme);
}

// The operator part of the HDR operator dock: what the catalogue lists, the
// slider pages and the parameter block, the HDR presets and the smoothing
// choice.
#include "OperatorDockFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstring>

using T = COperatorDockTest;

namespace {

// Wraps the parameter array so that block() can return it by value.
struct SBlock {
    float v[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS];
};

SBlock block(const HDROperatorDockWidget& d)
{
    SBlock b;
    // All-ones bits make every float a NaN, and a NaN never compares equal, so any entry
    // getCurrentParameters leaves unwritten fails a later check against 0.
    std::memset(&b, 0xff, sizeof(b));
    d.getCurrentParameters(b.v);
    return b;
}

// Wraps the operator elements in the root element and returns the path, for
// setHDROperatorCataloguePath.
QString writeCatalogue(const QTemporaryDir& dir, const QString& operators)
{
    const QString path = dir.filePath("catalogue.xml");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<operators>" + operators + "</operators>\n").toUtf8());
    return path;
}

// Builds one operator whose name and kernel are the same string, with a single visible slider from
// 0 to 100 with a default of 0.3.
QString op(const char* visible, const char* version, const char* kernel)
{
    return QStringLiteral("<operator visible=\"%1\" version=\"%2\" name=\"%3\" kernel=\"%3\">"
                          "<parameter visible=\"1\" order=\"0\" type=\"slider\" style=\" \" tooltip=\"t\" "
                          "name=\"n\" low=\"l\" high=\"h\" unit=\"%\" min=\"0\" max=\"100\" default=\"0.3\" "
                          "grating=\"0.0\"/></operator>")
        .arg(visible, version, kernel);
}

} // namespace

TEST_F(OperatorDockTest, ShippedCatalogueAndConstructedState)
{
    HDROperatorDockWidget& d = open();
    const QStringList names = {"Durchschnitt", "Entropie", "Luminanz Distanz", "Farbmix", "Luminanz Entropie",
                               "Luminanz RGB", "lineare Luminanz"};
    // The shipped catalogue lists seven operators in this order, with the kernel name stored in
    // each item's UserRole.
    ASSERT_EQ(T::list(d)->count(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(T::list(d)->item(i)->text(), names[i]);
    EXPECT_EQ(T::list(d)->item(1)->data(Qt::UserRole).toString(), "MP_calcPixelFastHDRentropy");
    ASSERT_EQ(T::presets(d)->count(), 21);
    EXPECT_EQ(T::presets(d)->itemText(20), "HDR Preset linLum sehr weich");
    // Constructing the dock registers it as the global operator dock.
    EXPECT_EQ(g_pHDROperatorDock, &d);

    // Construction ends on the first preset without telling anybody.
    EXPECT_EQ(T::list(d)->currentRow(), 0);
    EXPECT_EQ(d.currentKernelName(), "MP_calcPixelHDRaverage");
    EXPECT_EQ(T::presets(d)->currentText(), "HDR Preset Durchschintt");
    // Entry 2 of row 0 shows 20, which is the 0.2 in the block checked by the next test.
    EXPECT_EQ(T::slider(d, 0, 2)->value(), 20);
    EXPECT_EQ(d.snapshot().kernel, "MP_calcPixelHDRaverage");
    EXPECT_FLOAT_EQ(d.snapshot().sigmoid, 0.5f);
    // The snapshot holds the normalized midpoint 0.5, which the slider shows as 0.
    EXPECT_EQ(T::sigmoid(d)->value(), 0);
}

TEST_F(OperatorDockTest, SlidersSitByPositionAndFillTheirRows)
{
    HDROperatorDockWidget& d = open();
    // Row 0: only "Entrauschung".
    const SBlock average = block(d);
    // Together with the NaN fill, this proves that every entry of the block is written and that
    // only row 2, entry 0 is non-zero.
    for (int r = 0; r < MP_MAX_PARAMETER; ++r)
        for (int e = 0; e < MP_MAX_PARAMETERSETS; ++e)
            EXPECT_EQ(average.v[r][e], r == 2 && e == 0 ? 0.2f : 0.0f) << r << " " << e;

    // Row 1: "Glättung" (order 1) lands in entry 4; "Entrauschung" comes first on the page.
    EXPECT_EQ(T::slider(d, 1, 4)->name(), "Glättung");
    // The page order follows each parameter's order and not its entry: entries 2, 4, 3.
    auto* layout = static_cast<QVBoxLayout*>(T::page(d, 1)->layout());
    ASSERT_EQ(layout->count(), 3);
    EXPECT_EQ(layout->itemAt(0)->widget(), T::slider(d, 1, 2));
    EXPECT_EQ(layout->itemAt(1)->widget(), T::slider(d, 1, 4));
    EXPECT_EQ(layout->itemAt(2)->widget(), T::slider(d, 1, 3));
    // Row 1 has nothing at entry 0, so the lookup gives null.
    EXPECT_EQ(T::slider(d, 1, 0), nullptr);
    // "Nacht-Tag" at its default 0.5 is the value 0.
    EXPECT_EQ(T::slider(d, 1, 3)->value(), 0);
    EXPECT_FLOAT_EQ(T::slider(d, 1, 3)->valueNormalized(), 0.5f);
    // Changing the row switches the block to that operator: entry 4 follows its slider,
    // "Nacht-Tag" gives 0.5, and the unused entry 0 is 0.
    T::list(d)->setCurrentRow(1);
    const SBlock entropy = block(d);
    EXPECT_FLOAT_EQ(entropy.v[4][0], T::slider(d, 1, 4)->valueNormalized());
    EXPECT_FLOAT_EQ(entropy.v[3][0], 0.5f);
    EXPECT_EQ(entropy.v[0][0], 0.0f);
}

TEST_F(OperatorDockTest, PresetsSetOperatorSlidersAndSmoothing)
{
    HDROperatorDockWidget& d = open();
    QSignalSpy updated(&d, &HDROperatorDockWidget::operatorUpdated);
    const struct {
        const char* preset;
        int row;
        float positions[5];
        const char* smoothing;
    } cases[] = {
        {"HDR Preset Farbmix sehr weich", 3, {0, 0.2f, 0.1f, 0.5f, 1.0f}, "individuell"},
        {"HDR Preset LumRGB weich", 5, {0, 0.5f, 0, 0.5f, 0.5f}, "weich"},
        {"HDR Preset Entropie normal", 1, {0, 0.5f, 0, 0.5f, 0.1f}, "individuell"},
    };
    for (const auto& c : cases) {
        T::presets(d)->setCurrentIndex(T::presets(d)->findText(c.preset));
        EXPECT_EQ(T::list(d)->currentRow(), c.row) << c.preset;
        EXPECT_EQ(T::presets(d)->currentText(), c.preset);
        for (int p = c.row == 1 ? 2 : 1; p < 5; ++p)  // "Entropie" has no "Halo-Anpassung"
            EXPECT_FLOAT_EQ(T::slider(d, c.row, p)->valueNormalized(), c.positions[p]) << c.preset << p;
        EXPECT_EQ(T::smoothing(d)->currentText(), c.smoothing) << c.preset;
    }
    // Value 100 is the normalized 1.0 that the first preset left at row 3, entry 4.
    EXPECT_EQ(T::slider(d, 3, 4)->value(), 100);
    // Every preset change emits at least once, and there were three changes.
    EXPECT_GE(updated.count(), 3);

    testing::internal::CaptureStdout();
    d.ResetPreset();
    // ResetPreset prints this exact banner to stdout.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "------------------------------------\nHDROperatorDockWidget::ResetPreset()\n"
              "------------------------------------\n");
    // Resetting keeps the current row, which is Entropie from the last preset, and puts its
    // sliders back to 0, 0 and 20.
    EXPECT_EQ(T::list(d)->currentRow(), 1);
    EXPECT_EQ(T::slider(d, 1, 2)->value(), 0);
    EXPECT_EQ(T::slider(d, 1, 3)->value(), 0);
    EXPECT_EQ(T::slider(d, 1, 4)->value(), 20);
}

TEST_F(OperatorDockTest, SmoothingChoice)
{
    HDROperatorDockWidget& d = open();
    T::presets(d)->setCurrentIndex(T::presets(d)->findText("HDR Preset LumRGB weich"));
    T::smoothing(d)->setCurrentIndex(0);  // "individuell": nothing changes
    EXPECT_EQ(T::slider(d, 5, 4)->value(), 50);
    QSignalSpy updated(&d, &HDROperatorDockWidget::operatorUpdated);
    // "normal" sets entry 4 of the shown row to 25, which is 0.25 in the flattened snapshot (row
    // 4, set 0). The preset combo falls back to its first item while the row stays put, and there
    // is exactly one update.
    T::smoothing(d)->setCurrentIndex(2);  // "normal"
    EXPECT_EQ(T::slider(d, 5, 4)->value(), 25);
    EXPECT_EQ(T::presets(d)->currentText(), "HDR Preset Durchschintt");
    EXPECT_EQ(T::list(d)->currentRow(), 5);  // shown, not applied
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(d.snapshot().block[4 * MP_MAX_PARAMETERSETS], 0.25f);

    T::list(d)->setCurrentRow(0);
    // On row 0, smoothing is disabled and its combo has a single item.
    EXPECT_FALSE(T::smoothing(d)->isEnabled());
    EXPECT_EQ(T::smoothing(d)->count(), 1);
}

TEST_F(OperatorDockTest, DoubleClickResetsThatOperatorAndTooltipFollowsTheMouse)
{
    HDROperatorDockWidget& d = open();
    T::slider(d, 2, 1)->setValueQuantised(90);
    QSignalSpy updated(&d, &HDROperatorDockWidget::operatorUpdated);
    emit T::list(d)->itemDoubleClicked(T::list(d)->item(2));
    EXPECT_EQ(T::slider(d, 2, 1)->value(), 50);
    EXPECT_GE(updated.count(), 1);
    T::slider(d, 2, 1)->setValueQuantised(90);
    emit T::list(d)->itemContextResetClicked(T::list(d)->item(2));
    EXPECT_EQ(T::slider(d, 2, 1)->value(), 50);

    // Hovering an item sets the list's tooltip from that item's kernel.
    emit T::list(d)->itemEntered(T::list(d)->item(3));
    EXPECT_EQ(T::list(d)->toolTip(), "<H4><p>tooltip MP_calcPixelFastHDRrgrbgb</p></H4><p></p>");
}

TEST_F(OperatorDockTest, FixtureCataloguesListByVisibilityAndVersion)
{
    QTemporaryDir dir;
    setHDROperatorCataloguePath(writeCatalogue(
        dir, op("1", "200", "A") + op("1", "201", "B") + op("0", "0", "C") + op("1", "x", "D")));
    HDROperatorDockWidget& d = open();
    ASSERT_EQ(T::list(d)->count(), 2);
    EXPECT_EQ(T::list(d)->item(0)->data(Qt::UserRole).toString(), "A");
    EXPECT_EQ(T::list(d)->item(1)->data(Qt::UserRole).toString(), "D");
    // Presets need operator rows the list has: row 1 (operator 0) and rows 2-5 (operator 1).
    EXPECT_EQ(T::presets(d)->count(), 5);
}

TEST_F(OperatorDockTest, UnparsableCatalogueGivesAnEmptyDock)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.xml");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // An unclosed operator element makes the file fail to parse.
    file.write("<operators><operator></operators>");
    file.close();
    setHDROperatorCataloguePath(path);
    testing::internal::CaptureStdout();
    HDROperatorDockWidget& d = open();
    // The parse error is printed to stdout with this prefix, and the dock comes up with no
    // operators, no presets and an empty kernel.
    EXPECT_TRUE(testing::internal::GetCapturedStdout().find("ERROR in HDROperators.xml: ") != std::string::npos);
    EXPECT_EQ(T::list(d)->count(), 0);
    EXPECT_EQ(T::presets(d)->count(), 0);
    EXPECT_EQ(d.currentKernelName(), "");
    const SBlock b = block(d);
    for (int r = 0; r < MP_MAX_PARAMETER; ++r)
        EXPECT_EQ(b.v[r][0], 0.0f);
    // Resetting and choosing a smoothing on an empty dock must still work, leaving the kernel
    // empty.
    d.resetAllOperators();
    T::smoothing(d)->setCurrentIndex(1);
    EXPECT_EQ(d.snapshot().kernel, "");
}

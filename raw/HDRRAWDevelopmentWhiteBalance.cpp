// The white-balance group of the import options dialog: light sources with
// their temperatures, a Kelvin spin box and the colour-temperature bar.
#include "HDRRAWDevelopmentWindow.h"

#include "HDRWhiteBalanceWidgets.h"

#include "GUI/StyleSheet.h"
#include "app/windows/WindowHelpers.h"
#include "engine/analysis/views/MP_Histogram.h"
#include "engine/image/MP_Statistics.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Bounds of the colour-temperature scale. The spin box range, the two end labels and the bar
// position are all derived from them, and whiteBalanceSelected(float) clamps to them.
constexpr float kMinKelvin = 1000.0f;
constexpr float kMaxKelvin = 16500.0f;

// Spin box style with both step buttons collapsed to zero size and the normal text colour. It
// contains #STYLE_ tokens and is passed through expandStyleSheet before being applied.
const char kVisibleText[] =
    "QSpinBox { color: #STYLE_TEXTCOLOR; } QSpinBox::up-button { width: 0px; height: 0px; } "
    "QSpinBox::down-button { width: 0px; height: 0px; } QToolTip { background: qlineargradient(x1: "
    "0, y1: 0, "
    "x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); }";
// Same as kVisibleText but with transparent text. whiteBalanceSelected(int) applies it for row 0,
// the automatic entry, so the spin box shows no readable number there.
const char kHiddenText[] =
    "QSpinBox { color: transparent; } QSpinBox::up-button { width: 0px; height: 0px; } "
    "QSpinBox::down-button { width: 0px; height: 0px; } QToolTip { background: qlineargradient(x1: "
    "0, y1: 0, "
    "x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); }";
// Style used while the number is being edited or has been changed by a pick on the bar: black
// text, no buttons and no tooltip rule. It has no #STYLE_ tokens and is set without
// expandStyleSheet.
const char kEditingText[] =
    "QSpinBox { color: black; } QSpinBox::up-button { width: 0px; height: 0px; } "
    "QSpinBox::down-button { width: 0px; height: 0px; }";

// One preset of the list: a translatable caption and its colour temperature in kelvin, which ends
// up in the item's Qt::UserRole data.
struct SLightSource {
    const char* text;
    int kelvin;
};

// The order of this array is the list's row order. Row 0, with kelvin -1, stands for automatic and
// is the only preset drawn without a tint.
const SLightSource kLightSources[] = {
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "automatisch"), -1},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Kerzenschein"), 1500},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Glühbirne 60 Watt"), 2680},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Glühbirne 100 Watt"), 2800},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Glühbirne 200 Watt"), 3000},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Halogenlampe"), 3200},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Leuchtstofflampe"), 4000},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Morgen-/Abendsonne"), 5000},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Vor-/Nachmittagssonne"), 5500},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Mittagssonne"), 5700},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "bedeckter Himmel"), 7000},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Nebel"), 8000},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Blauer Himmel (Schatten)"), 9000},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "nördliches Himmelslicht"), 15000},
};

// Creates a list item that carries kelvin under Qt::UserRole, which whiteBalanceSelected(int)
// reads back. When coloured, the background is the colour MP_ColorTemperatureToRGB gives for that
// temperature, with each channel scaled by 255 and alpha set to 64 of 255.
QListWidgetItem* createWhiteBalanceItem(const QString& text, int kelvin, bool coloured)
{
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, kelvin);
    if (coloured) {
        float r = 0, g = 0, b = 0;
        MP_ColorTemperatureToRGB(float(kelvin), &r, &g, &b);
        item->setBackground(QColor(int(r * 255.0f), int(g * 255.0f), int(b * 255.0f), 64));
    }
    return item;
}

// Field width 0 means no padding, so 1000 becomes "1000K".
QString kelvinText(int kelvin) { return QString("%1K").arg(kelvin, 0, 10, QLatin1Char(' ')); }

}  // namespace

// Must run before connectWhiteBalance and the selection handlers, which all use the widget
// pointers stored here. The list comes first; below it, a grid row holds the end labels, the
// caption, a 40 px buttonless spin box, and the temperature bar spanning all four columns.
void HDRRAWDevelopmentWindow::createWhiteBalanceGroup(QBoxLayout* column)
{
    m_pWhiteBalanceGroupBox = new QGroupBox(tr("Weißabgleich"), this);
    m_pWhiteBalanceGroupBox->setObjectName("m_pWhiteBalanceGroupBox");
    m_pWhiteBalanceGroupBox->setToolTip(richToolTip(tr("RAW WhiteBalance Groupbox")));
    m_pWhiteBalanceGroupBox->setCheckable(true);
    m_pWhiteBalanceGroupBox->setFixedWidth(300);
    auto* layout = new QVBoxLayout(m_pWhiteBalanceGroupBox);
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    m_pWhiteBalanceListWidget = new QListWidget(m_pWhiteBalanceGroupBox);
    m_pWhiteBalanceListWidget->setObjectName("m_pWhiteBalanceListWidget");
    m_pWhiteBalanceListWidget->setFixedHeight(250);
    m_pWhiteBalanceListWidget->setToolTip(richToolTip(tr("RAW WhiteBalance Listbox")));
    // i > 0 leaves row 0 (automatic) without a tint.
    for (int i = 0; i < int(std::size(kLightSources)); ++i)
        m_pWhiteBalanceListWidget->addItem(
            createWhiteBalanceItem(tr(kLightSources[i].text), kLightSources[i].kelvin, i > 0));
    // Hidden last row, selected whenever a temperature comes from the spin box or the bar rather
    // than a preset, so that no preset stays highlighted. With 14 presets, count() is 15 and this
    // is row 14, which whiteBalanceSelected(int) skips by bounding rows below count() - 1.
    m_pWhiteBalanceListWidget->addItem(createWhiteBalanceItem("###invisible###", 0, true));
    m_pWhiteBalanceListWidget->item(m_pWhiteBalanceListWidget->count() - 1)->setHidden(true);
    layout->addWidget(m_pWhiteBalanceListWidget);

    auto* row = new QWidget(m_pWhiteBalanceGroupBox);
    row->setStyleSheet("background-color: transparent;");
    row->setFixedHeight(75);
    auto* grid = new QGridLayout(row);
    // The end labels show the scale bounds, "1000K" and "16500K".
    m_pWhiteBalanceMinLabel = new QLabel(kelvinText(int(kMinKelvin)), row);
    m_pWhiteBalanceMinLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pWhiteBalanceCaptionLabel = new QLabel(tr("Farbtemperatur"), row);
    m_pWhiteBalanceCaptionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pWhiteBalanceCaptionLabel->setMinimumWidth(100);
    m_pWhiteBalanceSpinBox = new HDRWhiteBalanceSpinBox(row);
    m_pWhiteBalanceSpinBox->setObjectName("m_pWhiteBalanceSpinBox");
    m_pWhiteBalanceSpinBox->setRange(int(kMinKelvin), int(kMaxKelvin));
    m_pWhiteBalanceSpinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_pWhiteBalanceSpinBox->setFixedWidth(40);
    m_pWhiteBalanceSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
    m_pWhiteBalanceSpinBox->setToolTip(richToolTip(tr("RAW WhiteBalance Temperatur Slider")));
    m_pWhiteBalanceMaxLabel = new QLabel(kelvinText(int(kMaxKelvin)), row);
    m_pWhiteBalanceMaxLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pWhiteBalanceLabel = new HDRWhiteBalanceLabel(row);
    m_pWhiteBalanceLabel->setObjectName("m_pWhiteBalanceLabel");
    m_pWhiteBalanceLabel->setScaledContents(true);
    // Relies on the width fixed above, so the bar is 300 - 40 = 260 px wide. setScaledContents
    // stretches the 100 × 30 image drawn by setWhiteBalanceTemperature to this size.
    m_pWhiteBalanceLabel->setFixedSize(m_pWhiteBalanceGroupBox->width() - 40, 30);
    m_pWhiteBalanceLabel->setStyleSheet(
        "QLabel { border-style: solid; border-width: 2px; border-color: black; }");
    grid->addWidget(m_pWhiteBalanceMinLabel, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(m_pWhiteBalanceCaptionLabel, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_pWhiteBalanceSpinBox, 0, 2, Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(m_pWhiteBalanceMaxLabel, 0, 3, Qt::AlignRight | Qt::AlignBottom);
    grid->addWidget(m_pWhiteBalanceLabel, 1, 0, 1, 4, Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(row);
    column->addWidget(m_pWhiteBalanceGroupBox);
}

// qOverload selects between the two whiteBalanceSelected overloads. The valueChanged lambda marks
// the value as user-edited, which whiteBalanceSpinboxUpdated requires before applying anything.
// Values set in code go through setWhiteBalanceSpinBox, which blocks this signal.
void HDRRAWDevelopmentWindow::connectWhiteBalance()
{
    connect(m_pWhiteBalanceListWidget, &QListWidget::currentRowChanged, this,
            qOverload<int>(&HDRRAWDevelopmentWindow::whiteBalanceSelected));
    connect(m_pWhiteBalanceSpinBox, &QSpinBox::editingFinished, this,
            &HDRRAWDevelopmentWindow::whiteBalanceSpinboxUpdated);
    connect(m_pWhiteBalanceLabel, &HDRWhiteBalanceLabel::valueSelected, this,
            qOverload<float>(&HDRRAWDevelopmentWindow::whiteBalanceSelected));
    connect(m_pWhiteBalanceSpinBox, &HDRWhiteBalanceSpinBox::gotFocus, this,
            &HDRRAWDevelopmentWindow::whiteBalanceSpinboxChanged);
    connect(m_pWhiteBalanceSpinBox, &QSpinBox::valueChanged, this, [this] {
        m_bWhiteBalanceEdited = true;
        whiteBalanceSpinboxChanged();
    });
}

// Maps kelvin to a 0..1 position along the scale; for example, 3200 K gives (3200 - 1000) / 15500
// ≈ 0.142. It draws the bar into a 100 × 30 ARGB image and keeps the value
// MP_UI_DrawTemperatureBar returns as the current temperature, which callers read instead of their
// own argument. The automatic value -1 gives a position below 0.
void HDRRAWDevelopmentWindow::setWhiteBalanceTemperature(float kelvin)
{
    const float position = (kelvin - kMinKelvin) / (kMaxKelvin - kMinKelvin);
    QImage bar(100, 30, QImage::Format_ARGB32);
    m_fWhiteBalanceTemperature = MP_UI_DrawTemperatureBar(
        reinterpret_cast<uint32_t*>(bar.bits()), 100, 30, 100, kMinKelvin, kMaxKelvin, position);
    m_pWhiteBalanceLabel->setPixmap(QPixmap::fromImage(bar));
}

void HDRRAWDevelopmentWindow::setWhiteBalanceSpinBox(int kelvin)
{
    // Blocks valueChanged, so a value set in code neither marks an edit nor switches to the
    // editing style. The flag is then cleared, dropping any pending user edit. setValue also
    // clamps to 1000..16500.
    const QSignalBlocker block(m_pWhiteBalanceSpinBox);
    m_pWhiteBalanceSpinBox->setValue(kelvin);
    m_bWhiteBalanceEdited = false;
}

// Ignores row -1 (no current item) and the hidden last row, whose kelvin 0 is not a preset. The
// spin box then shows the temperature the bar drawing returned, with its text hidden for row 0 and
// visible for every other preset.
void HDRRAWDevelopmentWindow::whiteBalanceSelected(int row)
{
    if (row < 0 || row >= m_pWhiteBalanceListWidget->count() - 1)
        return;
    setWhiteBalanceTemperature(
        float(m_pWhiteBalanceListWidget->item(row)->data(Qt::UserRole).toInt()));
    setWhiteBalanceSpinBox(int(m_fWhiteBalanceTemperature));
    m_pWhiteBalanceSpinBox->setStyleSheet(
        expandStyleSheet(row == 0 ? kHiddenText : kVisibleText, 2147483647));
}

// Handles a temperature picked on the bar. It clamps the value, then selects the hidden row, whose
// currentRowChanged handler returns early. Because the spin box update is signal-blocked, the
// editing style is applied here explicitly, and only when the shown number changed. Otherwise the
// previous style, possibly hidden text, stays.
void HDRRAWDevelopmentWindow::whiteBalanceSelected(float kelvin)
{
    setWhiteBalanceTemperature(std::clamp(kelvin, kMinKelvin, kMaxKelvin));
    m_pWhiteBalanceListWidget->setCurrentRow(m_pWhiteBalanceListWidget->count() - 1);
    const int before = m_pWhiteBalanceSpinBox->value();
    setWhiteBalanceSpinBox(int(m_fWhiteBalanceTemperature));
    if (m_pWhiteBalanceSpinBox->value() != before)
        whiteBalanceSpinboxChanged();
}

void HDRRAWDevelopmentWindow::whiteBalanceSpinboxUpdated()
{
    // Finishing an edit also happens when the focus merely passes through:
    // only a value the user changed is a choice.
    if (!m_bWhiteBalanceEdited)
        return;
    // Cleared so that a later editingFinished without new typing returns early.
    m_bWhiteBalanceEdited = false;
    setWhiteBalanceTemperature(float(m_pWhiteBalanceSpinBox->value()));
    // A typed value matches no preset, so the hidden row is selected. Its currentRowChanged
    // handler returns without touching the spin box.
    m_pWhiteBalanceListWidget->setCurrentRow(m_pWhiteBalanceListWidget->count() - 1);
}

void HDRRAWDevelopmentWindow::whiteBalanceSpinboxChanged()
{
    // Also reached through gotFocus, so the text turns black as soon as the spin box takes focus,
    // even for the automatic row, where it was transparent.
    m_pWhiteBalanceSpinBox->setStyleSheet(kEditingText);
}

// The dock's operator containers built from catalogues: templates, items,
// pages and control sets, and the texture choice.
#include "postprocessing/OperatorPages.h"

#include "GUI/Controls.h"
#include "GUI/HDRSlider.h"
#include "GUI/SliderControls.h"
#include "MP_Textures.h"
#include "views/HDRPositionPicker.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidgetItem>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

// The receiver of the pages' signals: counts each slot.
class CPageReceiver : public QObject {
    Q_OBJECT
public:
    // The four counters start at 0 and rise by one per slot call. A test reads a counter before
    // and after an action and compares the two.
    int m_iParameterChanges = 0;
    int m_iOpacityChanges = 0;
    int m_iGeometryButtons = 0;
    int m_iTextureButtons = 0;

public slots:
    // Each slot only counts. The pages reach this object through the receiver pointer handed to
    // COperatorPages.
    void parameterValueChanged() { ++m_iParameterChanges; }
    void opactiySpinBoxValueChanged() { ++m_iOpacityChanges; }
    void geometryButtonPressed() { ++m_iGeometryButtons; }
    void textureButtonPressed() { ++m_iTextureButtons; }
};

namespace {

// A parse error is recorded as a non-fatal failure, and the document is still returned, so SetUp
// carries on and the later assertions show what went missing.
QDomDocument parse(const QByteArray& text)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(text));
    return document;
}

// There are three operators. "Eins" has one control of each kind, including a hidden slider and a
// texture slider with range 3..5. "Leer" has no controls. "Doppelt" has a kernel that differs from
// Eins's only in letter case, and the tests show it gets no page, item or control set.
const QByteArray kFirst = R"(<operators>
  <operator visible="1" version="0" name="Eins" kernel="MP_calcPixelDeNoiseColor" type="enhance">
    <slider visible="1" version="0" name="Stärke" min="0" max="100" default="0.65" tooltip="tip S"/>
    <slider visible="0" version="0" name="Versteckt" min="1" max="15" default="1.0"/>
    <slider visible="1" version="0" name="Textur" min="3" max="5" default="0" hastexture="1"/>
    <spline visible="1" version="0" name="Maske" category="1" default="1"/>
    <color visible="1" version="0" name="Farbe" r="1.0" g="0.5" b="0.0"/>
    <combo visible="1" version="0" tooltip="tooltip LayerEffekt Combo"/>
    <geometry visible="1" version="0" tooltip="tooltip Geometry"/>
  </operator>
  <operator visible="1" version="0" name="Leer" kernel="MP_calcPixelSharpen" type="enhance"/>
  <operator visible="1" version="0" name="Doppelt" kernel="mp_calcpixeldenoisecolor" type="color"/>
</operators>)";

// Its combo is hidden, so its page shows no combo, no opacity spin box and no label. It is added
// after kFirst, so its page is the stack's third.
const QByteArray kSecond = R"(<operators>
  <operator visible="1" version="0" name="Zwei" kernel="MP_calcPixelHSL" type="color">
    <combo visible="0" version="0"/>
    <geometry visible="1" version="0"/>
  </operator>
</operators>)";

class OperatorPages : public ::testing::Test {
protected:
    // Both catalogues are added in order. Anything adding prints to stdout is captured and
    // dropped.
    void SetUp() override
    {
        testing::internal::CaptureStdout();
        m_pages.AddEffectsToStackedWidget(parse(kFirst));
        m_pages.AddEffectsToStackedWidget(parse(kSecond));
        testing::internal::GetCapturedStdout();
    }
    // The members are declared in this order so that the dock, stack and receiver exist before
    // m_pages takes their addresses, and m_pages is destroyed before them.
    QWidget m_dock;
    QStackedWidget m_stack;
    CPageReceiver m_receiver;
    // The last argument fills each combo with two layer modes, which is why every combo counts 2
    // entries.
    COperatorPages m_pages{&m_dock, &m_stack, &m_receiver,
                           [](GUI::CComboBox* combo) { combo->addItems({"Normal", "Multiplizieren"}); }};
};

TEST_F(OperatorPages, ContainersFollowTheAcceptedOperators)
{
    // Four catalogue operators give three containers, because the kernel repeated in another
    // letter case is dropped from every list.
    ASSERT_EQ(m_stack.count(), 3);
    ASSERT_EQ(m_pages.m_operatorTemplates.size(), 3);
    EXPECT_EQ(m_pages.m_operatorKernels,
              QStringList({"MP_calcPixelDeNoiseColor", "MP_calcPixelSharpen", "MP_calcPixelHSL"}));
    // Each type is listed once, in order of first appearance: "enhance" from Eins, then "color"
    // from Zwei.
    EXPECT_EQ(m_pages.m_operatorTypes, QStringList({"enhance", "color"}));
    EXPECT_EQ(m_pages.m_itemsByType["enhance"].size(), 2);
    ASSERT_EQ(m_pages.m_operatorItems.size(), 3);
    const QListWidgetItem* item = m_pages.m_operatorItems[0];
    EXPECT_EQ(item->text(), "Eins");
    // The item carries its kernel's hash under Qt::UserRole, so a list selection leads back to the
    // kernel.
    EXPECT_EQ(item->data(Qt::UserRole).toUInt(), kernelNameHash("MP_calcPixelDeNoiseColor"));
    // The item background follows the operator's type: the first item is "enhance" and the third
    // is "color".
    EXPECT_EQ(item->background().color(), QColor(248, 255, 57, 28));
    EXPECT_EQ(m_pages.m_operatorItems[2]->background().color(), QColor(57, 99, 255, 28));
    EXPECT_EQ(static_cast<QGroupBox*>(m_stack.widget(0))->title(), "Eins");
    EXPECT_EQ(m_stack.widget(0)->parentWidget(), &m_stack);  // the stack took it
    // hasKernel matches regardless of letter case, which is also why the lowercased duplicate was
    // turned away.
    EXPECT_TRUE(m_pages.hasKernel("MP_CALCPIXELHSL"));
}

TEST_F(OperatorPages, ControlSetsAndHiddenControls)
{
    const SOperatorControls& set = *m_pages.m_operatorControls[0];
    EXPECT_EQ(set.combos.size(), 1);
    EXPECT_EQ(set.combos[0]->count(), 2);
    // The opacity spin box starts at 100 and shows a "%" suffix.
    EXPECT_EQ(set.opacitySpinBoxes[0]->value(), 100.0);
    EXPECT_EQ(set.opacitySpinBoxes[0]->suffix(), "%");
    ASSERT_EQ(set.sliders.size(), 3);
    EXPECT_FALSE(set.sliders[0]->isHidden());
    // The catalogue tooltip is wrapped in HTML, with an empty paragraph after it.
    EXPECT_EQ(set.sliders[0]->toolTip(), "<H4><p>tip S</p></H4><p></p>");
    EXPECT_TRUE(set.sliders[1]->isHidden());   // visible off
    EXPECT_TRUE(set.sliders[2]->isHidden());   // its texture button stands in its place
    ASSERT_EQ(set.textureButtons.size(), 1);
    EXPECT_FALSE(set.textureButtons[0]->isHidden());
    // Adding the texture slider marks each slot from its min to its max, 3, 4 and 5, as needed in
    // MP_GetTextureNeeded.
    for (uint32_t slot = 3; slot <= 5; ++slot)
        EXPECT_EQ(MP_GetTextureNeeded(slot), 1) << slot;
    EXPECT_EQ(set.splines.size(), 1);
    EXPECT_EQ(set.colors.size(), 1);
    ASSERT_EQ(set.geometries.size(), 1);
    // The geometry widget itself stays hidden, while its edit, paste and delete buttons are made
    // for it.
    EXPECT_TRUE(set.geometries[0]->isHidden());
    EXPECT_EQ(set.geometryEditButtons.size(), 1);
    EXPECT_FALSE(set.geometryPasteButtons[0]->isEnabled());
    EXPECT_EQ(set.geometryDeleteButtons[0]->size(), QSize(40, 32));

    const SOperatorControls& bare = *m_pages.m_operatorControls[1];
    EXPECT_TRUE(bare.sliders.isEmpty());
    // An operator without controls gets exactly one label on its page, and the control set stays
    // empty.
    const QList<QLabel*> labels = m_stack.widget(1)->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(), "keine Parameter verfügbar");

    const SOperatorControls& hiddenCombo = *m_pages.m_operatorControls[2];
    EXPECT_TRUE(hiddenCombo.combos[0]->isHidden());
    EXPECT_TRUE(hiddenCombo.opacitySpinBoxes[0]->isHidden());
    // With the combo hidden, no label at all is placed on the page.
    EXPECT_TRUE(m_stack.widget(2)->findChildren<QLabel*>().isEmpty());  // no "Deckkraft"
}

TEST_F(OperatorPages, TextureChoiceSetsTheSliderOfItsRow)
{
    const SOperatorControls& set = *m_pages.m_operatorControls[0];
    HDRSlider* texture = set.sliders[2];
    const int before = texture->value();
    const int changes = m_receiver.m_iParameterChanges;
    // chooseTexture takes the operator index, the pressed button and a picker. The picker gets the
    // row's slider min, max and current value and returns the new value.
    m_pages.chooseTexture(0, set.textureButtons[0], [&](int lo, int hi, int value) {
        EXPECT_EQ(lo, 3);
        EXPECT_EQ(hi, 5);
        return value;  // closed without a choice: the current value
    });
    EXPECT_EQ(texture->value(), before);
    m_pages.chooseTexture(0, set.textureButtons[0], [](int, int, int) { return 5; });
    EXPECT_EQ(texture->value(), 5);
    // The other sliders keep theirs (the value rule rounds, the default truncates).
    EXPECT_EQ(set.sliders[0]->value(), 65);
    // The default 0.65 times 100 is 64.99999…; the value rule rounds that to 65, while the default
    // truncates it to 64.
    EXPECT_EQ(set.sliders[0]->defaultValue(), 64);
    EXPECT_GT(m_receiver.m_iParameterChanges, changes);
    // A geometry edit button is not a texture button, so its picker result of 4 is not applied. A
    // result of -1, outside 3..5, also leaves the slider at 5.
    m_pages.chooseTexture(0, set.geometryEditButtons[0], [](int, int, int) { return 4; });
    m_pages.chooseTexture(0, set.textureButtons[0], [](int, int, int) { return -1; });
    EXPECT_EQ(texture->value(), 5);
}

}  // namespace

#include "test_operator_pages.moc"

// The control descriptors, the used lists, the position mapping and the
// values active for an image size.
#include "raw/CRawModuleValueContainer.h"

#include "GUI/Helpers.h"

#include <gtest/gtest.h>

namespace {

const CRawModuleValueContainer& container()
{
    static CRawModuleValueContainer c;
    return c;
}

// A linear search on iValueId. It returns a pointer into the shared container, which lives until
// exit, or nullptr when no slider has that id.
const SRawModuleSliderDesc* slider(int id)
{
    const auto& s = container().m_SliderDescs;
    for (int i = 0; i < s.count(); ++i)
        if (s.at(i).iValueId == id)
            return &s.at(i);
    return nullptr;
}

// The descriptor is dereferenced unchecked, so callers must pass an id that has a slider.
float normalisedDefault(int id)
{
    const SRawModuleSliderDesc* d = slider(id);
    return normalizedIntValue(d->iMinimum, d->iMaximum, d->iDefault);
}

}  // namespace

TEST(RawDescriptors, CountsAndUsedLists)
{
    const CRawModuleValueContainer& c = container();
    ASSERT_EQ(c.m_SliderDescs.count(), 72);
    ASSERT_EQ(c.m_SpinBoxDescs.count(), 3);
    ASSERT_EQ(c.m_CheckBoxDescs.count(), 2);
    // Spin boxes carry value ids 1 to 3, and no slider uses those ids.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(c.m_SpinBoxDescs.at(i).iValueId, i + 1);
    for (int id = 1; id <= 3; ++id)
        EXPECT_EQ(slider(id), nullptr);

    QVector<int32_t> floats;
    for (int id = 0; id <= 66; ++id)
        floats << id;
    // Registration follows placement order, so the list is sorted before it is compared with
    // 0..66.
    QVector<int32_t> sortedUsed = g_UsedFloatValues;
    std::sort(sortedUsed.begin(), sortedUsed.end());
    EXPECT_EQ(sortedUsed, floats);
    EXPECT_EQ(g_UsedBoolValues, (QVector<int32_t>{0, 1}));
    // Group 8 is never registered.
    EXPECT_EQ(g_UsedGroups, (QVector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 9}));

    // A second set of containers registers nothing new.
    CRawModuleValueContainer again;
    EXPECT_EQ(g_UsedGroups.size(), 9);
    EXPECT_EQ(g_UsedFloatValues.size(), 67);

    // Placement order swaps the trapezoid and stretch pairs.
    QVector<int> order;
    for (int i = 0; i < c.m_SliderDescs.count(); ++i)
        order << c.m_SliderDescs.at(i).iValueId;
    EXPECT_LT(order.indexOf(61), order.indexOf(60));
    EXPECT_LT(order.indexOf(63), order.indexOf(62));
}

TEST(RawDescriptors, OutsideTheListIsTheDefaultDescriptor)
{
    const auto& s = container().m_SliderDescs;
    // Index -1 and index count() both return a default descriptor instead of failing. That default
    // has -1 for id, group and minimum image size, 0 for maximum and default, and an empty
    // caption.
    for (int index : {-1, s.count()}) {
        const SRawModuleSliderDesc& d = s.at(index);
        EXPECT_EQ(d.iValueId, -1);
        EXPECT_EQ(d.iGroup, -1);
        EXPECT_EQ(d.iMinImageSize, -1);
        EXPECT_EQ(d.iMaximum, 0);
        EXPECT_EQ(d.iDefault, 0);
        EXPECT_TRUE(d.strCaption.isEmpty());
    }
    // The check box list has two entries, so index 2 is already outside it.
    EXPECT_EQ(container().m_CheckBoxDescs.at(2).iValueId, -1);
}

TEST(RawDescriptors, TextsAndDefaults)
{
    EXPECT_EQ(slider(eDENOISE_QUALITY)->strRightText, "hoch ");
    EXPECT_EQ(slider(eDISTORTION_SCROLLH)->strRightText, "rechts ");
    EXPECT_EQ(slider(eCOLOR_ABERRATION)->strCaption, "Aberrationsk.");
    EXPECT_EQ(slider(eDENOISE_NOISE)->strUnit, QString::fromUtf8("\xe2\x80\xb0"));

    struct Case {
        int id;
        float expected;
    };
    // normalizedIntValue gives (default - minimum) / (maximum - minimum). A default equal to the
    // minimum yields 0, and one equal to the maximum yields 1.
    const Case cases[] = {
        {eWHITEBALANCE_TEMPERATURE, 0.3481481f},
        {eDENOISE_QUALITY, 0.2222222f},
        {eEXPOSE_CONTRAST, 0.5f},
        {eDETAIL_CLARITY, 0.25f},
        {eDETAIL_MICRODETAIL, 0.25f},
        {eEXPOSE_WHITEPOINT, 1.0f},
        {eDISTORTION_ZOOM, 0.5f},
        {eCOLOR_INTENSITY, 0.5f},
        {eDETAIL_CLARITY_SHADOWS, 0.5f},
        {eDENOISE_NOISE, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(normalisedDefault(c.id), c.expected, 1e-6f) << c.id;
    const SRawModuleSpinBoxDesc& red = container().m_SpinBoxDescs.at(0);
    EXPECT_FLOAT_EQ(normalizedIntValue(red.iMinimum, red.iMaximum, red.iDefault), 1.0f);
}

TEST(RawDescriptors, PositionMapping)
{
    struct Case {
        int minimum, maximum;
        float value;
        int position;
    };
    // The position is minimum + value * (maximum - minimum), rounded with halves away from zero
    // and clamped to the range. For example, 0..1 at 0.5 gives 1, and -1..0 at 0.5 gives -1. For
    // 1000..14500 at 0.3481481, 1000 + 0.3481481 * 13500 rounds to 5700. Values above 1 or below 0
    // clamp to 100 or -100, and an empty 5..5 range gives 5.
    const Case cases[] = {
        {-100, 100, 0.5f, 0},
        {0, 1, 0.5f, 1},
        {-1, 0, 0.5f, -1},
        {5, 5, 0.7f, 5},
        {-100, 100, 1.7f, 100},
        {-100, 100, -0.3f, -100},
        {1000, 14500, 0.3481481f, 5700},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rawPositionOfValue(c.minimum, c.maximum, c.value), c.position)
            << c.minimum << ".." << c.maximum << " " << c.value;
    // An empty range normalises to 0 rather than dividing by zero.
    EXPECT_EQ(normalizedIntValue(5, 5, 5), 0.0f);
}

TEST(RawDescriptors, ActiveValuesBySize)
{
    // This test uses its own container because updateActiveValues changes it, and the shared one
    // must stay unchanged.
    CRawModuleValueContainer c;
    struct Case {
        int side;
        QVector<int> active;
        QVector<int> inactive;
    };
    // Side -1 means no image, and only controls that need no size stay active. The cases pin the
    // boundaries: colour clouds switch on between 249 and 250, and banding and clarity between 499
    // and 500.
    const Case cases[] = {
        {-1,
         {eWHITEBALANCE_TEMPERATURE, eDENOISE_HOTPIXEL, eEXPOSE_CONTRAST, eWHITEBALANCE_RED},
         {eDENOISE_QUALITY, eDENOISE_NOISE, eDENOISE_SHARPEN, eCOLOR_ABERRATION, eDENOISE_SMOOTH,
          eDETAIL_MICRODETAIL, eDENOISE_COLORCLOUDS, eDENOISE_BANDING, eDETAIL_CLARITY}},
        {9,
         {eDENOISE_HOTPIXEL},
         {eDENOISE_QUALITY, eDENOISE_NOISE, eCOLOR_ABERRATION, eDENOISE_SMOOTH}},
        {249,
         {eDETAIL_MICRODETAIL_LIGHTS, eCOLOR_ABERRATION},
         {eDENOISE_COLORCLOUDS, eDENOISE_BANDING}},
        {250, {eDENOISE_COLORCLOUDS}, {eDENOISE_BANDING, eDETAIL_CLARITY, eDETAIL_CLARITY_LIGHTS}},
        {499, {eDENOISE_COLORCLOUDS}, {eDENOISE_BANDING, eDETAIL_CLARITY, eDETAIL_CLARITY_SHADOWS}},
        {500, {eDENOISE_BANDING, eDETAIL_CLARITY, eDETAIL_CLARITY_MIDTONES}, {eFX_FOG, eFX_SEPIA}},
    };
    for (const Case& k : cases) {
        c.updateActiveValues(k.side);
        for (int id : k.active)
            EXPECT_TRUE(c.isActive(ERawModuleFloatValue(id))) << k.side << " " << id;
        for (int id : k.inactive)
            EXPECT_FALSE(c.isActive(ERawModuleFloatValue(id))) << k.side << " " << id;
        // Autofit and panorama mode stay active at every size, and the unregistered group 8 never
        // becomes active.
        EXPECT_TRUE(c.isActive(eDISTORTION_AUTOFIT));
        EXPECT_TRUE(c.isActive(ePANORAMA_MODE));
        EXPECT_FALSE(c.isGroupActive(8));
    }
    c.updateActiveValues(500);
    // At side 500, the active groups equal all registered groups.
    EXPECT_EQ(c.m_ActiveGroups, (QVector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 9}));
    // Without an image the detail group has no control left.
    c.updateActiveValues(-1);
    EXPECT_EQ(c.m_ActiveGroups, (QVector<int32_t>{0, 1, 2, 3, 5, 6, 7, 9}));
}

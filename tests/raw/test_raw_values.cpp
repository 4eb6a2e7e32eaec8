// The RAW module's value record: storage places, clamping, comparison and
// the settings keys of active and inactive values.
#include "raw/CRawModuleValueContainer.h"
#include "raw/SRawModuleData.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <cstring>

namespace {

// A value container made current with the active lists of an image size.
struct ActiveContainer {
    // The fixture owns the container and its destructor passes setCurrent a null pointer, so no
    // later test runs with this container as the current one after the fixture is gone.
    CRawModuleValueContainer container;
    explicit ActiveContainer(int smallerSide)
    {
        // The active lists are built for the smaller image side before the container is made
        // current; the settings test passes 499 so that eDENOISE_BANDING counts as inactive, one
        // pixel short of 500.
        container.updateActiveValues(smallerSide);
        CRawModuleValueContainer::setCurrent(&container);
    }
    ~ActiveContainer() { CRawModuleValueContainer::setCurrent(nullptr); }
};

// Copies sizeof(float) bytes of the word at index place into a float with memcpy, so the tests can
// see which slot of the block a value is stored in.
float wordAsFloat(const SRawModuleData& d, int place)
{
    float f;
    std::memcpy(&f, &d.m_Block.words[place], sizeof f);
    return f;
}

}  // namespace

// A fresh record has version 1.0, the placeholder name and hash, 0 for every float value and both
// flags off; setValue clamps to the value's range, and an id with no storage is dropped on set,
// reads as 0 and has no pointer or name.
TEST(RawModuleData, RecordOperations)
{
    SRawModuleData d;
    EXPECT_EQ(d.iVersionMajor, 1);
    EXPECT_EQ(d.iVersionMinor, 0);
    EXPECT_EQ(d.strName, "___EMPTY___");
    EXPECT_EQ(d.strHash, "___EMPTY___");
    for (int id = 0; id < eRAW_FLOAT_VALUE_COUNT; ++id)
        EXPECT_EQ(d.getValue(ERawModuleFloatValue(id)), 0.0f) << id;
    EXPECT_FALSE(d.getFlag(eDISTORTION_AUTOFIT));
    EXPECT_FALSE(d.getFlag(ePANORAMA_MODE));

    struct Case {
        ERawModuleFloatValue id;
        float set;
        float expected;
    };
    // Contrast 1.5 clamps to 1.0 and -0.2 to 0.0, so its range is 0..1; noise 0.25 lies inside its
    // range and is kept; id 75 has no slot, so the set is dropped and the get returns 0.
    const Case cases[] = {
        {eEXPOSE_CONTRAST, 1.5f, 1.0f},
        {eEXPOSE_CONTRAST, -0.2f, 0.0f},
        {eDENOISE_NOISE, 0.25f, 0.25f},
        {ERawModuleFloatValue(75), 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        d.setValue(c.id, c.set);
        EXPECT_FLOAT_EQ(d.getValue(c.id), c.expected) << c.id << " " << c.set;
    }
    EXPECT_EQ(d.valuePtr(ERawModuleFloatValue(75)), nullptr);
    EXPECT_EQ(rawModuleFloatValueName(ERawModuleFloatValue(75)), "___UNKNOWN___");
    EXPECT_EQ(rawModuleBoolValueName(ERawModuleBoolValue(2)), "___UNKNOWN___");

    // The effect values sit one word behind the autofit flag.
    d.setValue(eFX_FOG, 0.3f);
    // Fog's bits are read back from word 68 while word 67 must stay 0, so setting fog touches no
    // neighbouring slot, and valuePtr must point at that same word.
    EXPECT_FLOAT_EQ(wordAsFloat(d, 68), 0.3f);
    EXPECT_EQ(d.m_Block.words[67], 0u);
    EXPECT_EQ(d.valuePtr(eFX_FOG), reinterpret_cast<float*>(&d.m_Block.words[68]));

    // reset brings every value back to 0, including the ones set above, which matches the fresh
    // state checked at the start.
    d.reset();
    EXPECT_EQ(d.getValue(eFX_FOG), 0.0f);
    EXPECT_EQ(d.getValue(eEXPOSE_CONTRAST), 0.0f);
}

// isEqual compares values with a tolerance and ignores strName: 1.0e-6 against 0 still counts as
// equal and 1.3e-6 does not, so the tolerance lies between them; a different name alone keeps
// records equal, but a differing flag does not.
TEST(RawModuleData, EqualityIgnoresNamesAndTinyDifferences)
{
    struct Case {
        float other;
        const char* name;
        bool equal;
    };
    const Case cases[] = {
        {1.0e-6f, "___EMPTY___", true},
        {1.3e-6f, "___EMPTY___", false},
        {0.0f, "Canon EOS 5D", true},
    };
    for (const Case& c : cases) {
        SRawModuleData a, b;
        b.setValue(eCOLOR_LIGHTS, c.other);
        b.strName = c.name;
        EXPECT_EQ(a.isEqual(b), c.equal) << c.other << " " << c.name;
    }
    SRawModuleData a, b;
    b.setFlag(ePANORAMA_MODE, true);
    EXPECT_FALSE(a.isEqual(b));
}

TEST(RawModuleData, SettingsOfActiveAndInactiveValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("values.ini");
    {
        QSettings seed(path, QSettings::IniFormat);
        seed.setValue("Param/eDENOISE_BANDING", 0.75);   // inactive below 500 px: kept
        seed.setValue("Param/eEXPOSE_CONTRAST", "abc");  // damaged
        seed.setValue("Param/eEXPOSE_GAMMA", 2.5);       // beyond the range
    }
    ActiveContainer active(499);
    SRawModuleData defaults;
    defaults.setValue(eEXPOSE_CONTRAST, 0.5f);
    defaults.setValue(eEXPOSE_SHADOWS, 0.5f);
    defaults.setValue(eDENOISE_BANDING, 0.1f);

    QSettings settings(path, QSettings::IniFormat);
    SRawModuleData d;
    // Stdout is captured around the reads because the damaged key is reported there with the key
    // and the file name, and the inactive value with its own skip message.
    testing::internal::CaptureStdout();
    d.ReadFromSettings(eEXPOSE_CONTRAST, &settings, &defaults);
    d.ReadFromSettings(eEXPOSE_GAMMA, &settings, &defaults);
    d.ReadFromSettings(eEXPOSE_SHADOWS, &settings, &defaults);
    d.ReadFromSettings(eDENOISE_BANDING, &settings, &defaults);
    const std::string readLog = testing::internal::GetCapturedStdout();
    EXPECT_FLOAT_EQ(d.getValue(eEXPOSE_CONTRAST), 0.5f);
    EXPECT_NE(readLog.find("Param/eEXPOSE_CONTRAST"), std::string::npos) << readLog;
    EXPECT_NE(readLog.find("values.ini"), std::string::npos) << readLog;
    EXPECT_FLOAT_EQ(d.getValue(eEXPOSE_GAMMA), 1.0f);
    EXPECT_FLOAT_EQ(d.getValue(eEXPOSE_SHADOWS), 0.5f);   // missing key
    EXPECT_FLOAT_EQ(d.getValue(eDENOISE_BANDING), 0.1f);  // inactive: default
    EXPECT_NE(readLog.find("Skipping unused value 'eDENOISE_BANDING' -> Using default."),
              std::string::npos);

    // 0.9 is set on the inactive banding value so the check below can show the file still holds
    // the seeded 0.75; sepia is also skipped and gets no key, while lights is written.
    d.setValue(eDENOISE_BANDING, 0.9f);
    d.setValue(eFX_SEPIA, 0.4f);
    testing::internal::CaptureStdout();
    d.WriteToSettings(eDENOISE_BANDING, &settings);
    d.WriteToSettings(eFX_SEPIA, &settings);
    d.WriteToSettings(eEXPOSE_LIGHTS, &settings);
    const std::string writeLog = testing::internal::GetCapturedStdout();
    settings.sync();
    EXPECT_NE(
        writeLog.find(
            "  SRawModuleData::WriteToSettings() -> Skipping unused value 'eDENOISE_BANDING'."),
        std::string::npos);
    EXPECT_NE(writeLog.find("'eFX_SEPIA'"), std::string::npos);
    EXPECT_DOUBLE_EQ(settings.value("Param/eDENOISE_BANDING").toDouble(), 0.75);
    EXPECT_FALSE(settings.contains("Param/eFX_SEPIA"));
    EXPECT_TRUE(settings.contains("Param/eEXPOSE_LIGHTS"));
}

// With no current container neither call has any effect: the write adds no key, and the read with
// no defaults leaves 0.7 in place.
TEST(RawModuleData, NoContainerNoSettings)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("none.ini"), QSettings::IniFormat);
    SRawModuleData d;
    d.setValue(eEXPOSE_LIGHTS, 0.7f);
    d.WriteToSettings(eEXPOSE_LIGHTS, &settings);
    EXPECT_TRUE(settings.allKeys().isEmpty());
    d.ReadFromSettings(eEXPOSE_LIGHTS, &settings, nullptr);
    EXPECT_FLOAT_EQ(d.getValue(eEXPOSE_LIGHTS), 0.7f);
}

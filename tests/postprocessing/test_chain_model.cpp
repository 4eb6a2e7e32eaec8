// The chain records: names, categories and the operator mask state.
#include "postprocessing/CPostProcessing.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// Only the listed slots of pfValues are written. Every other slot keeps the value a default-built
// SPostProcessingParameter gives it, so a case states just the values it depends on.
SPostProcessingParameter parameterOf(int kind, std::initializer_list<std::pair<int, float>> values)
{
    SPostProcessingParameter parameter;
    parameter.eType = kind;
    for (const auto& [index, value] : values)
        parameter.pfValues[index] = value;
    return parameter;
}

TEST(ChainModel, NamesAndCategories)
{
    CPostProcessing chain;
    chain.setDisplayName("Scharf");
    chain.setCategory("user");
    EXPECT_EQ(chain.translatedName(), "Scharf");
    // categoryAndName puts a single blank between the category and the name. This expectation
    // shows the category "user" is left untranslated when no translator is installed.
    EXPECT_EQ(chain.categoryAndName(), "user Scharf");
    chain.setCategory("");
    EXPECT_EQ(chain.categoryAndName(), "Scharf");  // no leading blank
    chain.setCategory("sharpen");
    EXPECT_EQ(chain.categoryAndName(), "sharpen Scharf");
}

// In the English window the user category reads in English, and a user
// preset whose name is still the program's (an exported system preset) too.
TEST(ChainModel, UserPresetsReadInTheWindowsLanguage)
{
    QTranslator english;
    // ASSERT_TRUE returns from the test if the file cannot be loaded, before the translator is
    // installed, so nothing needs removing in that case.
    ASSERT_TRUE(english.load(QStringLiteral(MP_PRESETS_QM_DIR "/talvorn_en_GB")));
    QCoreApplication::installTranslator(&english);
    CPostProcessing chain;
    chain.setDisplayName("JPEG leicht");
    chain.setCategory("user");
    // translateName is still false here. The category "user" becomes "User", but the user's own
    // name is kept as typed.
    EXPECT_EQ(chain.categoryAndName(), "User JPEG leicht") << "a name of the user's own";
    chain.translateName = true;
    // With translateName set, the name goes through the translator as well, so "JPEG leicht" reads
    // "JPEG light".
    EXPECT_EQ(chain.categoryAndName(), "User JPEG light");
    chain.setCategory("jpg");
    chain.translateName = false;
    // The category "jpg" reads "Jpg", and the name stays translated although translateName is
    // false again. The expectation is that only a "user" category keeps an untranslated name.
    EXPECT_EQ(chain.categoryAndName(), "Jpg JPEG light");
    // The translator is removed so that later tests in the same process see untranslated text.
    QCoreApplication::removeTranslator(&english);
}

TEST(ChainModel, OperatorMaskState)
{
    CPostProcessing chain;
    SPostProcessingOperator empty;
    // Operator 0 has no parameter rows at all and is checked after the loop.
    chain.operators.append(empty);
    struct Case {
        const char* what;
        QVector<SPostProcessingParameter> parameters;
        // Expected mask state: 1 when the combo row's layer mode, truncated to int, is not 0; 2
        // when a geometry set is in use; 3 for both; 4 when the operator has neither kind of row.
        int state;
    };
    const Case cases[] = {
        {"normal layer, no geometry", {parameterOf(eCOMBO, {{1, 100.0f}}), parameterOf(eGEO, {})}, 0},
        {"layer mode 0.9 truncates to normal",
         {parameterOf(eCOMBO, {{0, 0.9f}}), parameterOf(eGEO, {})}, 0},
        {"other layer mode", {parameterOf(eCOMBO, {{0, 3.0f}}), parameterOf(eGEO, {})}, 1},
        {"geometry set 5 in use", {parameterOf(eCOMBO, {}), parameterOf(eGEO, {{40, 1.0f}})}, 2},
        {"both", {parameterOf(eCOMBO, {{0, 2.0f}}), parameterOf(eGEO, {{0, 2.0f}})}, 3},
        {"set whose first value is 0 is not in use",
         {parameterOf(eCOMBO, {}), parameterOf(eGEO, {{1, 0.5f}, {9, 0.7f}})}, 0},
        {"slider only keeps 4", {parameterOf(eSLIDER, {{0, 0.5f}})}, 4},
    };
    for (const Case& c : cases) {
        SPostProcessingOperator op;
        for (const auto& p : c.parameters)
            op.parameters.append(p);
        chain.operators.append(op);
        // Each case is appended to the chain and checked at the newest index, so earlier operators
        // stay in place.
        EXPECT_EQ(chain.operatorMaskState(int(chain.operators.size()) - 1), c.state) << c.what;
    }
    EXPECT_EQ(chain.operatorMaskState(0), 4);  // no parameters
    // An index below zero yields 4, the same as an operator without parameter rows.
    EXPECT_EQ(chain.operatorMaskState(-1), 4);
    // An index one past the end also yields 4 rather than reading out of range.
    EXPECT_EQ(chain.operatorMaskState(int(chain.operators.size())), 4);
}

TEST(ChainModel, DefaultsOfANewOperatorAndChain)
{
    const SPostProcessingOperator op;
    EXPECT_TRUE(op.bActive);
    EXPECT_EQ(op.kernelHash, 0u);
    EXPECT_TRUE(op.parameters.isEmpty());
    const CPostProcessing chain;
    EXPECT_EQ(chain.filmTypeId, 0);
    EXPECT_FALSE(chain.changed);
    EXPECT_TRUE(chain.searchTag.isNull());
    // A geometry row carries 256 values, enough for index 40 in the mask cases.
    EXPECT_EQ(parameterValueCount(eGEO), 256);
    EXPECT_EQ(parameterValueCount(7), 0);
}

}  // namespace

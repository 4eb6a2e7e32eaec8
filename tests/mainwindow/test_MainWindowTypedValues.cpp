// Values typed into the expert view's sliders whose steps are finer than a
// thousandth of their range (-1000..1000 permille, the colour temperature)
// come back the user's way: "Projekt speichern", "Neues Projekt", the
// project opened; saved again under another name and opened again. Each
// slider shows the typed value, the chain holds the very value the slider
// gave, and the second project's copy of the chain is the first's, byte for
// byte.
#include "MainWindowFixture.h"

#include "GUI/HDRSlider.h"
#include "GUI/SliderControls.h"
#include "app/SessionState.h"
#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/documents/ProjectPaths.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/OperatorPages.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/dock/OperatorListWidgets.h"
#include "postprocessing/options/HDROptionsWindow.h"

#include <QDir>
#include <QMap>
#include <QTest>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

namespace {

struct STyped {
    const char* what;
    const char* kernel;
    int copy;    // which of the operator's rows in the chain (0 = first)
    int slider;  // the slider's number on the operator's page
    int typed;
};

const STyped kTyped[] = {
    {"brightness -999", "MP_calcPixelBasicTools", 0, 0, -999},
    {"contrast 301", "MP_calcPixelBasicTools", 0, 1, 301},
    {"gamma -301", "MP_calcPixelBasicTools", 0, 2, -301},
    {"highlights 999", "MP_calcPixelLightShadow", 0, 2, 999},
    {"shadows 1", "MP_calcPixelLightShadow", 0, 3, 1},
    {"temperature 6500 K", "MP_calcPixelColorTemperature", 0, 0, 6500},
    {"temperature 1001 K", "MP_calcPixelColorTemperature", 1, 0, 1001},
    {"temperature 14499 K", "MP_calcPixelColorTemperature", 2, 0, 14499},
};

class MainWindowTypedValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sOld = QDir::currentPath();
        QDir::setCurrent(m_Folder.path());
        installPresetLibrary();
        CSessionState::instance()->m_bPreviewMode = true;
        HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
        m_pWindow = std::make_unique<CTestMainWindow>();
        m_pWindow->m_pOptionsWindow->setSafetyPromptsEnabled(false);
        m_pWindow->show();
    }
    void TearDown() override
    {
        m_pWindow.reset();
        HDRMainWindow::setQuestionSeam(nullptr);
        QDir::setCurrent(m_sOld);
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QTest::qWait(20);
    }
    HDRPostProcessingDockWidget& dock() { return *m_pWindow->m_pPostProcessingDockWidget; }
    const CPostProcessing& chain() { return *dock().currentPostProcessing(); }

    // The chain row of the case's operator, or -1.
    int rowOf(const STyped& c)
    {
        int copies = 0;
        for (int row = 0; row < chain().operators.size(); ++row)
            if (chain().operators[row].kernel == QLatin1String(c.kernel) && copies++ == c.copy)
                return row;
        return -1;
    }
    // The case's slider with its operator selected in the expert view.
    HDRSlider* slider(const STyped& c)
    {
        const int row = rowOf(c);
        if (row < 0)
            return nullptr;
        dock().m_pChosenFilterList->setCurrentRow(row);
        dock().selectOperator(row);
        return dock().pages().m_operatorControls[dock().templateIndexOfRow(row)]->sliders.value(c.slider);
    }
    // The value the chain runs with for the case's slider: the operator's
    // slider row of that number.
    float chainValue(const STyped& c)
    {
        const int row = rowOf(c);
        int sliders = 0;
        if (row >= 0)
            for (const SPostProcessingParameter& p : chain().operators[row].parameters)
                if (p.eType == eSLIDER && sliders++ == c.slider)
                    return p.pfValues[0];
        return -1.0f;
    }
    void addOperators()
    {
        for (const STyped& c : kTyped)
            if (rowOf(c) < 0) {
                const int t = dock().pages().m_operatorKernels.indexOf(QLatin1String(c.kernel));
                ASSERT_GE(t, 0) << c.kernel;
                dock().addNewOperator(dock().pages().m_operatorItems.value(t));
            }
    }
    // What each slider shows and what the chain holds for it.
    void expectTyped(const char* when, const std::vector<float>& values)
    {
        settle();
        for (size_t k = 0; k < std::size(kTyped); ++k) {
            const STyped& c = kTyped[k];
            HDRSlider* s = slider(c);
            ASSERT_NE(s, nullptr) << c.what << " " << when;
            EXPECT_EQ(s->value(), c.typed) << c.what << " " << when;
            EXPECT_EQ(chainValue(c), values[k]) << c.what << " " << when;
        }
    }
    void saveAs(const QString& project)
    {
        const CFileDialogAnswer answer(project);
        m_pWindow->saveProjectAsAct->trigger();
        ASSERT_TRUE(QFileInfo(project).isFile()) << qPrintable(project);
        ASSERT_FALSE(m_pWindow->saveProjectAct->isEnabled()) << "the save failed";
    }
    void reopen(const QString& project)
    {
        m_pWindow->newProjectAct->trigger();
        ASSERT_EQ(m_pWindow->m_pExposureSeries, nullptr);
        ASSERT_TRUE(m_pWindow->documents()->openProject(project));
    }
    // The chain copies in the project's data folder, by name.
    static QMap<QString, QByteArray> chainCopies(const QString& project)
    {
        QMap<QString, QByteArray> copies;
        const QDir data(projectPaths(project).dataFolder);
        for (const QString& name : data.entryList({"mirevalpp_*.ini"}, QDir::Files)) {
            QFile file(data.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                copies.insert(name, file.readAll());
        }
        return copies;
    }

    QTemporaryDir m_Folder;
    QString m_sOld;
    CContinueClicker m_Clicker;
    CCapturedOutput m_Quiet;
    std::unique_ptr<CTestMainWindow> m_pWindow;
};

}  // namespace

TEST_F(MainWindowTypedValues, FinerStepsThanAThousandthComeBackThroughTwoProjects)
{
    m_pWindow->documents()->loadImage(writeNoisyPhoto(m_Folder), true);
    settle();
    ASSERT_NE(m_pWindow->m_pExposureSeries, nullptr);
    addOperators();
    std::vector<float> values;
    for (const STyped& c : kTyped) {
        HDRSlider* s = slider(c);
        ASSERT_NE(s, nullptr) << c.what;
        s->spinBox()->setValue(c.typed);  // as typed into the slider's field
        values.push_back(chainValue(c));
    }
    expectTyped("as typed", values);

    const QString first = m_Folder.filePath("first.mirevalProject");
    const QString second = m_Folder.filePath("second.mirevalProject");
    saveAs(first);
    reopen(first);
    expectTyped("after opening the project", values);
    saveAs(second);
    reopen(second);
    expectTyped("after opening it saved again", values);

    const QMap<QString, QByteArray> copies = chainCopies(first);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies.first().contains("fValue")) << "no value was finer than a thousandth";
    EXPECT_EQ(chainCopies(second), copies);
}

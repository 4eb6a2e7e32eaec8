// A minimal main window until the real one is part of the build: it shows
// the program's name, the OpenCL status, the start arguments and the
// messages of later starts.
#include "app/MainWindowHost.h"
#include "app/ProgramInfo.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <iostream>

namespace {

class CStandInMainWindow : public IMainWindow {
public:
    CStandInMainWindow(int openCLStatus, const QString& arguments, const QString& platform)
    {
        m_Window.setWindowTitle(QStringLiteral("Mireval ") + Program::versionText());
        auto* layout = new QVBoxLayout(&m_Window);
        // The status number is shown as given, without interpretation.
        layout->addWidget(new QLabel(QStringLiteral("OpenCL: %1").arg(openCLStatus)));
        layout->addWidget(new QLabel(platform));
        layout->addWidget(new QLabel(QStringLiteral("Arguments: ") + arguments));
        m_pMessages = new QLabel;
        layout->addWidget(m_pMessages);
        m_Window.resize(640, 240);
    }

    QWidget* widget() override { return &m_Window; }

    void receiveMessage(const QString& text) override
    {
        // Goes to std::cout, so it ends up wherever std::cout currently writes.
        std::cout << "Message received: " << text.toStdString() << std::endl;
        // Each message is preceded by a newline, so the label's text begins with an empty line.
        m_pMessages->setText(m_pMessages->text() + QLatin1Char('\n') + text);
    }

    QString settingsPath() const override { return Program::settingsFolderPath(); }
    // Saving always reports failure here, and the home page below is always empty.
    bool saveProjectTo(const QString&) override { return false; }
    QString homepageUrl() const override { return QString(); }

private:
    // Held by value; the labels become its children through the layout installed on it, so they
    // are destroyed with it.
    QWidget m_Window;
    QLabel* m_pMessages = nullptr;
};

}  // namespace

std::unique_ptr<IMainWindow> createMainWindow(int openCLStatus, const QString& arguments,
                                              const QString& platform)
{
    return std::make_unique<CStandInMainWindow>(openCLStatus, arguments, platform);
}

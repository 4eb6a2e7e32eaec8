// The interface style: "stylecode.ini", the styles menu, the style actions
// and the main window's own sheets.
#include "HDRMainWindow.h"

#include "GUI/StyleSheet.h"
#include "GUI/UnwrittenFile.h"
#include "app/windows/HDRStyleSelectWindow.h"
#include "engine/MP_State.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/HDRInfoDockWidget.h"

#include <QAction>
#include <QFile>
#include <QIcon>
#include <QMenu>
#include <QPushButton>

#include <iostream>

namespace {

// Every expansion hands the engine its view background and frame colour.
void setEngineColors(int viewBackground, int frameColor)
{
    // Registered as the style engine's colour sink in applyStartStyle.
    MP_SetBackgroundColor(viewBackground);
    MP_SetFrameColor(frameColor);
}

// Code, colour and border that each fixed style action stores.
struct SFixedStyle
{
    // The colour is stored as an integer in the style settings.
    int color;
    bool border;
};
// Indexed by the fixed style code 0 to 6, in the same order as styleSheetAct. Picking action i
// stores entry i's colour and border.
constexpr SFixedStyle kFixedStyles[7] = {{0x635f67, true},  {0x67675f, false}, {0x676767, true},
                                         {0xbfbfbf, false}, {0x5f5f67, true},  {0x6f5f5f, false},
                                         {0x6f675f, true}};

// The #STYLE_ placeholders are filled in by expandStyleSheet from the current style settings when
// menuStyleSheet runs.
const char kMenuSheet[] =
    "QMenu { background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #STYLE_BACKGROUND+3, "
    "stop: 1 #STYLE_BACKGROUND+2); font: bold 11px; border: 1px solid #STYLE_BORDERCOLOR; color: "
    "#STYLE_TEXTCOLOR; } QMenu::item { spacing: 25px; padding: 8px 40px 8px 40px; border: 1px solid "
    "transparent; color: #STYLE_TEXTCOLOR; } QMenu::item:selected { background: "
    "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_MAINCOLOR-1, stop: 1 "
    "#STYLE_MAINCOLOR); color: #STYLE_TEXTCOLOR; }";

}  // namespace

// Same rule as window.ini: the settings path must already end in a separator.
QString HDRMainWindow::styleCodePath() const { return m_sSettingsPath + QStringLiteral("stylecode.ini"); }

int HDRMainWindow::StyleCodeFromFolderSettings() const
{
    const int code = styleCodeFromFile(styleCodePath());
    // Each read is echoed to standard output; the colour is printed in hexadecimal.
    std::cout << "StyleCodeFromFolderSettings: " << code << std::endl;
    return code;
}

int HDRMainWindow::StyleColorFromFolderSettings() const
{
    const int color = styleColorFromFile(styleCodePath());
    std::cout << "StyleColorFromFolderSettings: " << QString::number(color, 16).toStdString()
              << std::endl;
    return color;
}

bool HDRMainWindow::StyleBorderFromFolderSettings() const
{
    const bool border = styleBorderFromFile(styleCodePath());
    std::cout << "StyleBorderFromFolderSettings: " << (border ? 1 : 0) << std::endl;
    return border;
}

// Writes the file, and on failure only logs the reason. The session still switches to the new
// settings, so the style applies even when it could not be stored.
void HDRMainWindow::saveStyleCode(int code, int color, bool border, int fontMode)
{
    const SStyleSettings settings{code, color, border, fontMode};
    QString why;
    if (!saveStyleCodeToFile(styleCodePath(), settings, &why))
        logUnwrittenFile(styleCodePath(), why);
    setCurrentStyleSettings(settings);
}

// The colour sink is set before any settings, so the first expansion already reaches the engine.
// The font mode isn't read from the file; at start it is always 1.
void HDRMainWindow::applyStartStyle()
{
    setStyleEngineColorSink(&setEngineColors);
    SStyleSettings settings;
    settings.code = StyleCodeFromFolderSettings();
    settings.color = StyleColorFromFolderSettings();
    settings.border = StyleBorderFromFolderSettings();
    settings.fontMode = 1;
    setCurrentStyleSettings(settings);
    setStyleSheetFromCSS();
}

void HDRMainWindow::setStyleSheetFromCSS()
{
    // Read from the application's resources. If it can't be opened, the window keeps its current
    // sheet.
    QFile file(QStringLiteral(":/styles/style_flat.css"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    setStyleSheet(::expandStyleSheet(QString::fromLatin1(file.readAll())));
}

QString HDRMainWindow::menuStyleSheet() const { return ::expandStyleSheet(QLatin1String(kMenuSheet)); }

void HDRMainWindow::applyMenuStyleSheet()
{
    if (sendResultImageToMenu)
        sendResultImageToMenu->setStyleSheet(menuStyleSheet());
}

// Code 99 is the free style and codes 0 to 6 are the fixed ones. For any other code the title and
// icon stay unchanged, but every entry is unchecked.
void HDRMainWindow::createStylesMenu()
{
    const int code = currentStyleSettings().code;
    QAction* current = code == 99 ? styleSheetActFree
                                  : (code >= 0 && code < 7 ? styleSheetAct[code] : nullptr);
    if (current) {
        styleMenu->setTitle(tr("Styles...") + QStringLiteral(" (") + current->text() +
                            QStringLiteral(")"));
        const QString icon =
            code == 99 ? QStringLiteral("StyleSheetFree") : QStringLiteral("StyleSheet%1").arg(code + 1);
        styleMenu->setIcon(QIcon::fromTheme(icon, QIcon()));
    }
    for (int i = 0; i < 7; ++i)
        styleSheetAct[i]->setChecked(code == i);
    styleSheetActFree->setChecked(code == 99);
}

void HDRMainWindow::styleSheetActClicked()
{
    const SStyleSettings before = currentStyleSettings();
    // Starts from the values stored in the file, with font mode 1. Every path except a font-size
    // action keeps that 1.
    SStyleSettings next{StyleCodeFromFolderSettings(), StyleColorFromFolderSettings(),
                        StyleBorderFromFolderSettings(), 1};
    const SStyleSettings stored = next;
    QObject* from = sender();
    for (int i = 0; i < 7; ++i)
        if (from == styleSheetAct[i])
            next = {i, kFixedStyles[i].color, kFixedStyles[i].border, 1};
    if (from == styleSheetActFree) {
        // The dialog opens with the stored colour and border. The code becomes 99 only when the
        // user changed either one; otherwise the stored code stays.
        m_pStyleSelectWindow->setStyle(stored.color, stored.border);
        m_pStyleSelectWindow->exec();
        next.color = m_pStyleSelectWindow->m_iCurrentColor;
        next.border = m_pStyleSelectWindow->m_bCurrentBorder;
        if (next.color != stored.color || next.border != stored.border)
            next.code = 99;
    }
    for (int i = 0; i < 3; ++i)
        if (from == fontSizeAct[i])
            next.fontMode = i;
    saveStyleCode(next.code, next.color, next.border, next.fontMode);
    // A click toggles the checkable entry; the menu shows the stored style
    // again even when nothing else changes.
    createStylesMenu();
    // Code, colour and border are compared with the file, but the font mode with the current
    // settings, because the file's font mode is never read back. The style is reapplied only when
    // one of these differs.
    if (next.code == stored.code && next.color == stored.color && next.border == stored.border &&
        next.fontMode == before.fontMode)
        return;
    reapplyStyle();
}

// The views that carry the style, in the order they are refreshed.
void HDRMainWindow::reapplyStyle()
{
    // Menu first, then the window sheet, frame colour, menu sheet, start page and post-processing
    // sheets. Each of these reads the style settings already stored by saveStyleCode.
    createStylesMenu();
    setStyleSheetFromCSS();
    m_pImagePreview->updateFrameColor(frameColorAct->isChecked());
    applyMenuStyleSheet();
    // The start page lies on the new view background.
    buildStartPageHtml();
    m_pInfoDockWidgetStart->setHtml(m_sStartPageHtml);
    m_pPostProcessingDockWidget->SetDynamicStyleSheets();
    // Counts every reapplication in this session.
    ++m_iStyleApplications;
}

void HDRMainWindow::setGreenButtonStyle(QPushButton* button) const
{
    // A null button is ignored. Only the normal gradient is fixed; hover, checked, pressed and
    // disabled states come from the current style.
    if (button)
        button->setStyleSheet(::expandStyleSheet(pushButtonSheet("#6f8f6f", "#5f7f5f")));
}

void HDRMainWindow::setRedButtonStyle(QPushButton* button) const
{
    if (button)
        button->setStyleSheet(::expandStyleSheet(pushButtonSheet("#8f6f6f", "#7f5f5f")));
}

// %1 and %2 become the top and bottom colours of the normal state's gradient; the STYLE_
// placeholders are left for expandStyleSheet.
QString HDRMainWindow::pushButtonSheet(const char* top, const char* bottom)
{
    return QStringLiteral(
               "QPushButton { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 %1, "
               "stop: 1 %2); border: 1px solid qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
               "#1f1f1f, stop: 1 #3f3f3f); border-radius: STYLE_BORDERRADIUS-1; color: "
               "#STYLE_TEXTCOLOR+1; } "
               "QPushButton:disabled { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
               "#STYLE_BACKGROUND+4, stop: 1 #STYLE_BACKGROUND+5); border: 1px solid "
               "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_BORDERCOLOR+1, stop: 1 "
               "#STYLE_BORDERCOLOR+3); border-radius: STYLE_BORDERRADIUS-1; color: #STYLE_TEXTCOLOR-4; } "
               "QPushButton:hover { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
               "#STYLE_MAINCOLOR, stop: 1 #STYLE_MAINCOLOR+1); border: 1px solid #STYLE_MAINCOLOR+3; "
               "border-radius: STYLE_BORDERRADIUS-1; color: #STYLE_TEXTCOLOR+1; } "
               "QPushButton:hover:checked { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
               "stop: 0 #STYLE_MAINCOLOR+1, stop: 1 #STYLE_MAINCOLOR+3); border: 1px solid "
               "#STYLE_MAINCOLOR+3; border-radius: STYLE_BORDERRADIUS-1; color: #STYLE_TEXTCOLOR+1; } "
               "QPushButton:checked { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
               "#STYLE_MAINCOLOR, stop: 1 #STYLE_MAINCOLOR+1); border: 1px solid #STYLE_MAINCOLOR; "
               "border-radius: STYLE_BORDERRADIUS-1; color: #STYLE_TEXTCOLOR+1; } "
               "QPushButton:pressed { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
               "#STYLE_MAINCOLOR-2, stop: 1 #STYLE_MAINCOLOR-1); border: 1px solid qlineargradient(x1: "
               "0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_BORDERCOLOR+1, stop: 1 #STYLE_BORDERCOLOR+3); "
               "border-radius: STYLE_BORDERRADIUS-1; color: #STYLE_TEXTCOLOR+1; }")
        .arg(QLatin1String(top), QLatin1String(bottom));
}

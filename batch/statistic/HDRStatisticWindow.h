// The statistics window: the usage counters as one page, rebuilt at each show.
#pragma once

#include "GUI/Dialogs.h"

class HDRStatistic;
class QPushButton;

class HDRStatisticWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    // statistic: the run's counters (the main window's); may be null.
    explicit HDRStatisticWindow(QWidget* parent = nullptr, HDRStatistic* statistic = nullptr);
    ~HDRStatisticWindow() override;

    void setStatistic(HDRStatistic* statistic) { m_pStatistic = statistic; }
    QTextBrowser* textBrowser() const { return m_pTextBrowser; }
    QPushButton* exitButton() const { return m_pExitButton; }

public slots:
    void exitClicked();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    HDRStatistic* m_pStatistic = nullptr;
    QTextBrowser* m_pTextBrowser = nullptr;
    QPushButton* m_pExitButton = nullptr;
};

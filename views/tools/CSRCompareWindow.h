// The super-resolution compare window in its least form: the main window
// creates and keeps it like its other tool windows; it has no content and
// is never opened.
#pragma once

#include <QDialog>

class CSRCompareWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CSRCompareWindow(QWidget* parent = nullptr);
};

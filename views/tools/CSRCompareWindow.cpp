/*
 * Builds the empty compare dialog and keeps it hidden.
 */
#include "CSRCompareWindow.h"

CSRCompareWindow::CSRCompareWindow(QWidget* parent)
    : QDialog(parent)
{
    hide();
}

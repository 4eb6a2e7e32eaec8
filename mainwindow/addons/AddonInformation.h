// The text of the add-on information box: one coloured line per entry in
// use, incompatible or changed, then what this run imported and removed.
#pragma once

#include <QString>
#include <QStringList>

class CAddonTable;

QString addonInformationHtml(const CAddonTable& table, const QStringList& imported, const QStringList& removed);

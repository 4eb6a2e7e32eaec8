// The supported RAW cameras: the table (one "Producer Model" per line, in
// producer groups), the producers derived from it and the HTML list that the
// camera window shows and writes.
#pragma once

#include <QString>
#include <QStringList>

// The camera table and the RAW windows' icons.
void initRawResources();

constexpr int kRawCameraCount = 890;
constexpr int kRawProducerCount = 58;

// The table in its order; logs a line when it does not hold the expected
// number of cameras and producers.
QStringList loadRawCameraTable();
// The first word of every entry, in order of first appearance, each only
// once regardless of case.
QStringList rawCameraProducers(const QStringList& cameras);

struct SRawformatTexts {
    QString title;          // "Rawformat Title"
    QString programLine;    // program name and version
    QString filterCaption;  // "Suchfilter"
};

// The list for the producer combo row: 0 all producers, row r >= 2 the
// producer r - 2 only.
QString buildRawformatHtml(const QStringList& cameras, const QStringList& producers, int row,
                           const SRawformatTexts& texts);
// Writes "<font face=Arial,Verdana>" and the list as a UTF-8 HTML file
// (through a temporary file). False with the reason when it failed.
bool writeRawformatHtml(const QString& path, const QString& html, QString* error);

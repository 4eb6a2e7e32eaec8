/*
 * Loads the camera table from a Qt resource and derives the producers from each line's first word.
 * It builds the camera list HTML one producer section at a time, and writes it as a UTF-8 file.
 */
#include "RawCameraList.h"

#include "engine/MP_WholeFile.h"

#include <QFile>
#include <QTextStream>

// Outside any namespace: the resource's init function is a global one.
void initRawResources()
{
    // A function-local static runs Q_INIT_RESOURCE once per process, however often the table is
    // loaded.
    static const bool done = [] {
        Q_INIT_RESOURCE(raw);
        return true;
    }();
    (void)done;
}

namespace {

QString firstWord(const QString& entry) { return entry.section(QLatin1Char(' '), 0, 0); }

// The model text of an entry: every "<first word> " removed (any case).
QString modelText(const QString& entry)
{
    QString model = entry;
    // Removes every occurrence of the word plus a space, anywhere in the entry: "Fuji Fuji X"
    // becomes "X".
    model.remove(firstWord(entry) + QLatin1Char(' '), Qt::CaseInsensitive);
    return model;
}

QString producerSection(const QStringList& cameras, const QString& producer, int index)
{
    // The count is known only after the loop, so the heading holds a placeholder that is replaced
    // afterwards.
    const QString placeholder = "KEY_MODEL_" + QString::number(index);
    QString html = "<br><center><p><font size=6><u>" + producer + " (" + placeholder + ")" +
                   "</u></font></p></center>" + "<center><font size=5>";
    const QString prefix = firstWord(producer);
    int count = 0;
    for (const QString& entry : cameras) {
        // A case-sensitive prefix test, not a whole-word compare, while producers are deduplicated
        // without regard to case.
        if (!entry.startsWith(prefix, Qt::CaseSensitive))
            continue;
        html += "<p>" + modelText(entry) + "</p>";
        ++count;
    }
    html.replace(placeholder, QString::number(count));
    return html + "</font></center>";
}

}  // namespace

QStringList loadRawCameraTable()
{
    initRawResources();
    QStringList cameras;
    QFile file(":/raw/cameras.txt");
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Text mode folds CR LF line endings. Blank lines are dropped, and other lines are kept
        // untrimmed.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (const QString& line : lines)
            if (!line.trimmed().isEmpty())
                cameras << line;
    }
    const int producers = int(rawCameraProducers(cameras).size());
    // A mismatch is only logged and the table is returned anyway. An unreadable resource yields an
    // empty list and this log line.
    if (cameras.size() != kRawCameraCount || producers != kRawProducerCount)
        QTextStream(stdout) << "loadRawCameraTable() -> Camera table holds " << cameras.size()
                            << " cameras of " << producers << " producers." << Qt::endl;
    return cameras;
}

QStringList rawCameraProducers(const QStringList& cameras)
{
    QStringList producers;
    for (const QString& entry : cameras) {
        const QString word = firstWord(entry);
        if (!producers.contains(word, Qt::CaseInsensitive))
            producers << word;
    }
    return producers;
}

QString buildRawformatHtml(const QStringList& cameras, const QStringList& producers, int row,
                           const SRawformatTexts& texts)
{
    QString html = "<center><p><font size=6><b>" + texts.title + " (" +
                   QString::number(cameras.size()) + ")" + "</b></font></p></center>";
    html += "<center><p><font size=5>" + texts.programLine + "</font></p></center>";
    // Row 1 is the combo separator, so it gets no heading. Row 3 shows the heading for
    // producers[1]. A row out of range, including -1, shows no heading and no sections.
    if (row != 0 && row - 2 >= 0 && row - 2 < producers.size())
        html += "<br><center><p><font size=6><i>" + texts.filterCaption + ": " +
                producers[row - 2] + "</i></font></p></center>";
    for (int i = 0; i < producers.size(); ++i)
        if (row == 0 || row == i + 2)
            html += producerSection(cameras, producers[i], i);
    return html;
}

bool writeRawformatHtml(const QString& path, const QString& html, QString* error)
{
    // A charset meta line and a font tag come first, and the body ends with a newline.
    const QByteArray bytes = QByteArray("<meta charset=\"utf-8\">\n") +
                             "<font face=Arial,Verdana>" + html.toUtf8() + "\n";
    return MP_WriteFileWhole(path, bytes, error);
}

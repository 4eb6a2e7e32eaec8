/*
 * Wraps QDomDocument parsing of a file into a three-way result. On a parse failure it prints Qt's
 * message with its line and column and flushes stdout, so the line appears at once.
 */
#include "XmlFile.h"

#include <QFile>

#include <cstdio>

EXmlRead readXmlFile(const QString& path, const QString& label, QDomDocument* document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return EXmlRead::Missing;
    QString message;
    int line = 0, column = 0;
    if (document->setContent(&file, &message, &line, &column))
        return EXmlRead::Parsed;
    std::printf("ERROR in %s: %s at line %d column %d\n", qPrintable(label), qPrintable(message),
                line, column);
    std::fflush(stdout);
    return EXmlRead::ParseError;
}

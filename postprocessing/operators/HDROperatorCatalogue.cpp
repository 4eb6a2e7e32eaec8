/*
 * Reads the operator catalogue XML into SHDROperatorInfo records and holds the path the dock reads
 * it from. Each top-level "operator" element that passes the visibility and version test yields
 * one record, and its "parameter" children are converted attribute by attribute in document order.
 * The path is a file-level global that the dock's constructor reads, so it must be set before the
 * dock is built.
 */
#include "HDROperatorCatalogue.h"

#include "postprocessing/XmlFile.h"

#include <QDomElement>

namespace {

QString g_sCataloguePath = QStringLiteral(":/operators/HDROperators.xml");

// Unparsable text counts as 0.
int integer(const QDomElement& element, const char* attribute)
{
    return element.attribute(QLatin1String(attribute)).toInt();
}

SHDRParameterInfo parameterInfo(const QDomElement& element)
{
    SHDRParameterInfo info;
    const auto text = [&](const char* name) { return element.attribute(QLatin1String(name)); };
    info.visible = text("visible") == QLatin1String("1");
    info.order = integer(element, "order");
    info.type = text("type");
    info.style = text("style");
    info.tooltip = text("tooltip");
    info.name = text("name");
    info.low = text("low");
    info.high = text("high");
    info.unit = text("unit");
    info.minimum = integer(element, "min");
    info.maximum = integer(element, "max");
    // A missing or unparsable default reads as 0.0, the slider's low end.
    info.defaultPosition = text("default").toFloat();
    info.grating = integer(element, "grating");
    return info;
}

} // namespace

std::vector<SHDROperatorInfo> readHDROperatorCatalogue(const QString& path)
{
    std::vector<SHDROperatorInfo> operators;
    QDomDocument document;
    if (readXmlFile(path, QStringLiteral("HDROperators.xml"), &document) != EXmlRead::Parsed)
        return operators;
    for (QDomElement op = document.documentElement().firstChildElement(QStringLiteral("operator")); !op.isNull();
         op = op.nextSiblingElement(QStringLiteral("operator"))) {
        // A missing "version" parses as 0 and passes. An operator whose "visible" is anything but
        // exactly "1" is skipped.
        if (op.attribute(QStringLiteral("visible")) != QLatin1String("1") || integer(op, "version") > 200)
            continue;
        // The parameter list starts empty and is filled below, one entry per "parameter" child.
        SHDROperatorInfo info{op.attribute(QStringLiteral("name")), op.attribute(QStringLiteral("kernel")), {}};
        for (QDomElement p = op.firstChildElement(QStringLiteral("parameter")); !p.isNull();
             p = p.nextSiblingElement(QStringLiteral("parameter")))
            info.parameters.push_back(parameterInfo(p));
        operators.push_back(std::move(info));
    }
    return operators;
}

QString hdrOperatorCataloguePath() { return g_sCataloguePath; }

void setHDROperatorCataloguePath(const QString& path) { g_sCataloguePath = path; }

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

SHDRParameterSpec parameterSpec(const QDomElement& element)
{
    SHDRParameterSpec spec;
    const auto text = [&](const char* name) { return element.attribute(QLatin1String(name)); };
    spec.visible = text("visible") == QLatin1String("1");
    spec.order = integer(element, "order");
    spec.type = text("type");
    spec.style = text("style");
    spec.tooltip = text("tooltip");
    spec.name = text("name");
    spec.low = text("low");
    spec.high = text("high");
    spec.unit = text("unit");
    spec.minimum = integer(element, "min");
    spec.maximum = integer(element, "max");
    spec.defaultPosition = text("default").toFloat();
    spec.grating = integer(element, "grating");
    return spec;
}

} // namespace

std::vector<SHDROperatorSpec> readHDROperatorCatalogue(const QString& path)
{
    std::vector<SHDROperatorSpec> operators;
    QDomDocument document;
    if (readXmlFile(path, QStringLiteral("HDROperators.xml"), &document) != EXmlRead::Parsed)
        return operators;
    for (QDomElement op = document.documentElement().firstChildElement(QStringLiteral("operator")); !op.isNull();
         op = op.nextSiblingElement(QStringLiteral("operator"))) {
        if (op.attribute(QStringLiteral("visible")) != QLatin1String("1") || integer(op, "version") > 200)
            continue;
        SHDROperatorSpec spec{op.attribute(QStringLiteral("name")), op.attribute(QStringLiteral("kernel")), {}};
        for (QDomElement p = op.firstChildElement(QStringLiteral("parameter")); !p.isNull();
             p = p.nextSiblingElement(QStringLiteral("parameter")))
            spec.parameters.push_back(parameterSpec(p));
        operators.push_back(std::move(spec));
    }
    return operators;
}

QString hdrOperatorCataloguePath() { return g_sCataloguePath; }

void setHDROperatorCataloguePath(const QString& path) { g_sCataloguePath = path; }

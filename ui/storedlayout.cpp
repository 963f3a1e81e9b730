#include "storedlayout.h"

#include <optional>

#include <QFile>
#include <QXmlStreamReader>

namespace {

// Reads the <rect> at the reader's position: all four edges, or nothing.
QRect ReadRect(QXmlStreamReader& xml)
{
    std::optional<int> x, y, width, height;
    while (xml.readNextStartElement()) {
        const QStringView edge = xml.name();
        std::optional<int>* target = edge == u"x"        ? &x
                                     : edge == u"y"      ? &y
                                     : edge == u"width"  ? &width
                                     : edge == u"height" ? &height
                                                         : nullptr;
        bool ok = false;
        const int value = xml.readElementText().toInt(&ok);
        if (target != nullptr && ok)
            *target = value;
    }
    if (!x || !y || !width || !height)
        return {};
    return {*x, *y, *width, *height};
}

// Reads the widget at the reader's position: its own geometry property, not
// that of a widget inside it.
QRect ReadOwnGeometry(QXmlStreamReader& xml)
{
    QRect geometry;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"property" ||
            xml.attributes().value(QLatin1StringView("name")) != u"geometry") {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (xml.name() == u"rect")
                geometry = ReadRect(xml);
            else
                xml.skipCurrentElement();
        }
    }
    return geometry;
}

// Looks for the widget among the descendants of the reader's element.
std::optional<QRect> FindGeometry(QXmlStreamReader& xml, QStringView name)
{
    while (xml.readNextStartElement()) {
        if (xml.name() == u"widget" && xml.attributes().value(QLatin1StringView("name")) == name)
            return ReadOwnGeometry(xml);
        if (auto found = FindGeometry(xml, name))
            return found;
    }
    return std::nullopt;
}

} // namespace

QRect StoredLayout::ReadGeometry(QIODevice& layout, QStringView name)
{
    QXmlStreamReader xml(&layout);
    return FindGeometry(xml, name).value_or(QRect());
}

QRect StoredLayout::Geometry(QStringView name)
{
    QFile layout(QStringLiteral(":/layout/form1.ui"));
    if (!layout.open(QIODevice::ReadOnly))
        return {};
    return ReadGeometry(layout, name);
}

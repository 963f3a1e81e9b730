#include "storedlayout.h"

#include <algorithm>
#include <array>
#include <optional>

#include <QFile>
#include <QXmlStreamReader>

namespace {

// Reads the <rect> at the reader's position: all four edges, or nothing.
QRect ReadRect(QXmlStreamReader& xml)
{
    constexpr std::array<QStringView, 4> Edges{u"x", u"y", u"width", u"height"};
    std::array<int, Edges.size()> values{};
    unsigned read = 0; // a bit for each edge read
    while (xml.readNextStartElement()) {
        const auto* edge = std::ranges::find(Edges, xml.name());
        bool ok = false;
        const int value = xml.readElementText().toInt(&ok);
        if (edge != Edges.end() && ok) {
            const auto index = static_cast<std::size_t>(edge - Edges.begin());
            values.at(index) = value;
            read |= 1U << index;
        }
    }
    if (read != (1U << Edges.size()) - 1)
        return {};
    return {values[0], values[1], values[2], values[3]};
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

#include "control/import/QuickStyleResolver.h"

#include "control/import/DrawingTheme.h"
#include "control/import/ThemeSheets.h"
#include "control/import/ThemedShapeResolver.h"
#include "control/metafile/ReadBudget.h"

#include <QDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <librevenge-stream/librevenge-stream.h>

namespace DrawingViewer {

namespace QuickStyleResolver {

namespace {

// A relationships part as id -> target part, resolved against the folder `base`.
QHash<QString, QString> relationshipsOf(const QByteArray& xml, const QString& base) {
    QHash<QString, QString> targets;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD) {
            return {};
        }
        if (token == QXmlStreamReader::StartElement && reader.name() == u"Relationship" &&
            reader.attributes().value(QLatin1String("TargetMode")) != u"External") {
            const QString target = reader.attributes().value(QLatin1String("Target")).toString();
            targets.insert(reader.attributes().value(QLatin1String("Id")).toString(),
                           target.startsWith(u'/') ? target.mid(1) : QDir::cleanPath(base + target));
        }
    }
    return targets;
}

void resolveAll(ThemedShapeResolver& resolver, const ThemeSheets& sheets, ThemedPages::Page& page) {
    // The sheets are listed as the part holds them, each group before its members.
    for (const ThemeSheet& sheet : sheets.sheets) {
        ThemedShape themed = resolver.resolve(sheet);
        if (!themed.isEmpty()) {
            page.shapes.insert(sheet.id, std::move(themed));
        }
        page.placeInOrder.insert(sheet.id, static_cast<int>(page.order.size()));
        page.order.append(sheet.id);
        page.drawsGeometry.append(resolver.drawsGeometry());
    }
}

// The parts a package lists under `listPart`, by the relationship id each entry names.
QHash<QString, QString> listedParts(const QString& listPart,
                                    const std::function<std::optional<QByteArray>(const QString&)>& part) {
    const QString folder = listPart.section(u'/', 0, -2) + u'/';
    const QString rels = folder + u"_rels/"_qs + listPart.section(u'/', -1) + u".rels"_qs;
    return relationshipsOf(part(rels).value_or(QByteArray()), folder);
}

} // namespace

ThemedPages resolve(const DrawingTheme& theme,
                    const std::function<std::optional<QByteArray>(const QString&)>& part) {
    ThemedPages result;
    QHash<int, ThemeSheet> styles;
    const ThemeSheets styleSheets =
        ThemeSheets::read(part(u"visio/document.xml"_qs).value_or(QByteArray()), u"StyleSheet"_qs);
    for (const ThemeSheet& style : styleSheets.sheets) {
        styles.insert(static_cast<int>(style.id), style);
    }
    // Only the masters the pages' shapes are instances of are read: a drawing keeps many it does not use.
    QHash<int, ThemeSheets> masters;
    const QString masterList = u"visio/masters/masters.xml"_qs;
    std::optional<QHash<int, QString>> masterParts;
    const auto readMastersOf = [&](const ThemeSheets& shapes) {
        for (const ThemeSheet& shape : shapes.sheets) {
            if (shape.master < 0 || masters.contains(shape.master)) {
                continue;
            }
            if (!masterParts) {
                masterParts.emplace();
                const QHash<QString, QString> targets = listedParts(masterList, part);
                for (const ThemeSheet& master :
                     ThemeSheets::read(part(masterList).value_or(QByteArray()), u"Master"_qs).sheets) {
                    masterParts->insert(static_cast<int>(master.id),
                                        targets.value(master.cells.value(u"Rel"_qs).value));
                }
            }
            const QString target = masterParts->value(shape.master);
            masters.insert(shape.master, target.isEmpty()
                                             ? ThemeSheets{}
                                             : ThemeSheets::read(part(target).value_or(QByteArray())));
        }
    };
    ThemedShapeResolver resolver(theme, styles, masters);
    const QString pageList = u"visio/pages/pages.xml"_qs;
    const QHash<QString, QString> pageParts = listedParts(pageList, part);
    const ThemeSheets pageSheets = ThemeSheets::read(part(pageList).value_or(QByteArray()), u"Page"_qs);
    for (const ThemeSheet& page : pageSheets.sheets) {
        ThemedPages::Page themedPage;
        themedPage.name = page.cells.value(u"Name"_qs).value;
        const QString target = pageParts.value(page.cells.value(u"Rel"_qs).value);
        if (!target.isEmpty()) {
            const ThemeSheets shapes = ThemeSheets::read(part(target).value_or(QByteArray()));
            readMastersOf(shapes);
            resolver.setPage(page);
            resolveAll(resolver, shapes, themedPage);
        }
        result.pages.append(std::move(themedPage));
    }
    return result;
}

ThemedPages read(librevenge::RVNGInputStream& package, ReadBudget& budget) {
    if (!package.isStructured() || !package.existsSubStream("visio/theme/theme1.xml")) {
        return {};
    }
    const auto part = [&](const QString& name) -> std::optional<QByteArray> {
        const QByteArray utf8 = name.toUtf8();
        if (!package.existsSubStream(utf8.constData())) {
            return std::nullopt;
        }
        return budget.partOf(package, utf8.constData());
    };
    const std::optional<QByteArray> themeXml = part(u"visio/theme/theme1.xml"_qs);
    const std::optional<DrawingTheme> theme = themeXml ? DrawingTheme::read(*themeXml) : std::nullopt;
    ThemedPages pages = theme ? resolve(*theme, part) : ThemedPages{};
    package.seek(0, librevenge::RVNG_SEEK_SET);
    return pages;
}

} // namespace QuickStyleResolver

} // namespace DrawingViewer

/*
 * Sorts a link into a page of this drawing, another Visio file, a web or mail address, or a
 * refusal, from its text, the drawing's location and the page names alone. An empty address means
 * a place within this drawing. Otherwise the address is parsed as a URL. Only http(s) with a host,
 * mailto with a recipient, file URLs and scheme-less paths can lead anywhere. The last two count
 * only when they name a Visio file, and a file URL only without a host.
 */
#include "control/widgets/HyperlinkTarget.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace DrawingViewer {

namespace {

bool isWebScheme(const QString& scheme) {
    // Exact comparison, so callers lower-case the scheme first.
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// A relative address read against the drawing's own folder, or against its URL when it came from
// the web.
QString resolvedAgainst(const QString& drawingLocation, const QString& relative) {
    const QUrl base(drawingLocation);
    if (isWebScheme(base.scheme().toLower())) {
        return base.resolved(QUrl(relative)).toString();
    }
    // A local file URL becomes a path; a plain path is used as it stands.
    const QString basePath = base.isLocalFile() ? base.toLocalFile() : drawingLocation;
    if (QDir::isAbsolutePath(relative)) {
        return QDir::cleanPath(relative);
    }
    // The link is read from the drawing's folder: drawing d/plan.vsd with link ../lib/x.vsd gives
    // lib/x.vsd after cleaning.
    return QDir::cleanPath(QFileInfo(basePath).absoluteDir().absoluteFilePath(relative));
}

} // namespace

bool HyperlinkTarget::namesVisioFile(const QString& path) {
    static const QStringList suffixes{
        QStringLiteral("vsd"), QStringLiteral("vdx"),  QStringLiteral("vsdx"), QStringLiteral("vsdm"),
        QStringLiteral("vss"), QStringLiteral("vssx"), QStringLiteral("vssm"), QStringLiteral("vsx"),
        QStringLiteral("vst"), QStringLiteral("vstx"), QStringLiteral("vstm"), QStringLiteral("vtx"),
    };
    // The dot must follow at least one character of the last path part. So ".vsd" alone fails, and
    // so does "a.b/plan", whose last dot lies before the slash. Only '/' counts as a separator.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > path.lastIndexOf(QLatin1Char('/')) + 1 &&
           suffixes.contains(path.mid(dot + 1), Qt::CaseInsensitive);
}

int HyperlinkTarget::pageNamed(const QString& subAddress, const QStringList& pageNames) {
    // Only the text before the first '/', trimmed, compared without case; with duplicate names the
    // first page wins.
    const QString name = subAddress.section(QLatin1Char('/'), 0, 0).trimmed();
    for (qsizetype i = 0; i < pageNames.size(); ++i) {
        if (pageNames[i].compare(name, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

HyperlinkTarget HyperlinkTarget::of(const ShapeLink& link, const QString& drawingLocation,
                                    const QStringList& pageNames) {
    HyperlinkTarget target;
    const QString address = link.address.trimmed();
    target.subAddress = link.subAddress.trimmed();
    target.shown = address.isEmpty() ? target.subAddress : address;
    if (address.isEmpty()) {
        target.page = pageNamed(target.subAddress, pageNames);
        target.kind = target.page >= 0 ? Kind::Page : Kind::NoSuchPage;
        // Everything after the first '/': "P/Box/Inner" gives "Box/Inner"; empty when there is no
        // slash.
        target.shapeName = target.subAddress.section(QLatin1Char('/'), 1).trimmed();
        return target;
    }
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    // Kind stays Refused for an address that does not parse.
    if (!url.isValid()) {
        return target;
    }
    if (isWebScheme(scheme)) {
        if (url.host().isEmpty()) {
            return target;
        }
        // An http(s) link to a Visio file opens in this viewer, not with the desktop's handler.
        target.kind = namesVisioFile(url.path()) ? Kind::Drawing : Kind::Web;
        target.location = url.toString();
    } else if (scheme == QLatin1String("mailto") && !url.path().isEmpty()) {
        target.kind = Kind::Web;
        target.location = url.toString();
    } else if (scheme == QLatin1String("file")) {
        // A file URL naming a host, or any other kind of file, stays Refused.
        if (namesVisioFile(url.toLocalFile()) && url.host().isEmpty()) {
            target.kind = Kind::Drawing;
            target.location = QDir::cleanPath(url.toLocalFile());
        }
    } else if (scheme.isEmpty()) {
        // Visio on Windows writes a relative path with backslashes.
        const QString path = QString(address).replace(QLatin1Char('\\'), QLatin1Char('/'));
        // The suffix is tested on the URL's path part, without any query or fragment after it.
        if (namesVisioFile(QUrl(path).path())) {
            target.kind = Kind::Drawing;
            target.location = resolvedAgainst(drawingLocation, path);
        }
    }
    return target;
}

} // namespace DrawingViewer

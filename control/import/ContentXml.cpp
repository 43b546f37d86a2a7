/*
 * Wraps libxml2's tree API for the content reader. `parse` refuses empty, oversized or
 * DOCTYPE-declaring bytes before libxml2 sees them. It reads with network access, errors and
 * warnings turned off, then refuses any result with a DTD subset or no root. The attribute and
 * text helpers copy at most kLongestString bytes per string. `keptCellName` hands out one
 * process-wide QString per cell name the builder reads, so cells share their name strings.
 */
#include "control/import/ContentXml.h"

#include "control/import/ContentLimits.h"

#include <libxml/parser.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace DrawingViewer {

namespace ContentXml {

namespace {

// Null gives an empty string. Otherwise no more than kLongestString bytes are read, even when the
// text runs on.
QString capped(const xmlChar* text) {
    if (!text) {
        return {};
    }
    const auto* chars = reinterpret_cast<const char*>(text);
    const qsizetype length = qstrnlen(chars, static_cast<size_t>(ContentLimits::kLongestString));
    return QString::fromUtf8(chars, length);
}

} // namespace

// Looks at each '<' until the root element starts. "<?" declarations and "<!" items other than a
// DOCTYPE are passed over, and the comparison ignores case. "<?xml?><!--c--><!doctype x>" gives
// true; "<a><!DOCTYPE x>" gives false, as the root comes first.
bool declaresType(const QByteArray& bytes) {
    for (qsizetype at = bytes.indexOf('<'); at >= 0 && at + 1 < bytes.size();
         at = bytes.indexOf('<', at + 1)) {
        const char next = bytes.at(at + 1);
        if (next == '?') {
            continue;
        }
        if (next == '!') {
            if (bytes.mid(at, 9).toUpper() == "<!DOCTYPE") {
                return true;
            }
            continue;
        }
        return false;
    }
    return false;
}

// The size cap also keeps the length within the int that xmlReadMemory takes.
Document parse(const QByteArray& bytes) {
    if (bytes.isEmpty() || bytes.size() > ContentLimits::kLargestPart || declaresType(bytes)) {
        return nullptr;
    }
    // Owned at once, so xmlFreeDoc runs on every return below. A failed parse gives a null
    // Document.
    Document document(xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    // A DTD subset is refused again after parsing, in case a declaration reached the parser.
    if (document && (document->intSubset || document->extSubset || !xmlDocGetRootElement(document.get()))) {
        return nullptr;
    }
    return document;
}

// Null-tolerant, and it compares the local name only.
bool isElement(const xmlNode* node, const char* name) {
    return node && node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST name);
}

namespace {

// The first attribute of that local name, whatever its prefix.
const xmlAttr* attributeNode(const xmlNode* node, const char* name) {
    for (const xmlAttr* attribute = node ? node->properties : nullptr; attribute;
         attribute = attribute->next) {
        if (xmlStrEqual(attribute->name, BAD_CAST name)) {
            return attribute;
        }
    }
    return nullptr;
}

} // namespace

// A value whose first child is not a text node reads as empty.
QString attribute(const xmlNode* node, const char* name) {
    const xmlAttr* found = attributeNode(node, name);
    if (!found || !found->children || found->children->type != XML_TEXT_NODE) {
        return {};
    }
    return capped(found->children->content);
}

bool hasAttribute(const xmlNode* node, const char* name) {
    return attributeNode(node, name) != nullptr;
}

// A missing, empty, negative or non-numeric value gives 0, with `found` false.
quint32 unsignedAttribute(const xmlNode* node, const char* name, bool* found) {
    bool ok = false;
    const quint32 value = attribute(node, name).toUInt(&ok);
    if (found) {
        *found = ok;
    }
    return ok ? value : 0;
}

namespace {

// Nested elements are followed at most kDepth levels down. The cap is checked before each child,
// so the last piece may run past it.
void appendText(const xmlNode* node, QString& text, int depth) {
    for (const xmlNode* child = node->children; child && text.size() < ContentLimits::kLongestString;
         child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            text += capped(child->content);
        } else if (child->type == XML_ELEMENT_NODE && depth < ContentLimits::kDepth) {
            appendText(child, text, depth + 1);
        }
    }
}

} // namespace

QString textOf(const xmlNode* node) {
    QString text;
    appendText(node, text, 0);
    // Trims whatever the last appended piece ran past the cap.
    text.truncate(ContentLimits::kLongestString);
    return text;
}

const QString* keptCellName(const xmlChar* name, int length) {
    // Position and size, layers, the page's size and scale, and the cells of the kept rows (an
    // annotation's X and Y among them); each name is one shared string for every shape's cell.
    static const QLatin1StringView kKept[] = {
        "PinX"_L1,       "PinY"_L1,         "Width"_L1,       "Height"_L1,
        "LocPinX"_L1,    "LocPinY"_L1,      "Angle"_L1,       "FlipX"_L1,
        "FlipY"_L1,      "LayerMember"_L1,  "PageWidth"_L1,   "PageHeight"_L1,
        "PageScale"_L1,  "DrawingScale"_L1, "Value"_L1,       "Label"_L1,
        "Type"_L1,       "Invisible"_L1,    "Description"_L1, "Address"_L1,
        "SubAddress"_L1, "Name"_L1,         "Visible"_L1,     "Print"_L1,
        "Comment"_L1,    "Date"_L1,         "ReviewerID"_L1,  "X"_L1,
        "Y"_L1};
    // Built once, in the same order as kKept, so index i of one matches index i of the other. The
    // pointers returned stay valid for the life of the program.
    static const std::vector<QString> kNames = [] {
        std::vector<QString> names;
        for (QLatin1StringView kept : kKept) {
            names.emplace_back(kept);
        }
        return names;
    }();
    if (!name) {
        return nullptr;
    }
    // A length of -1 measures up to the terminating zero byte.
    const QLatin1StringView given(reinterpret_cast<const char*>(name),
                                  length < 0 ? qstrlen(reinterpret_cast<const char*>(name)) : size_t(length));
    for (size_t i = 0; i < std::size(kKept); ++i) {
        if (kKept[i] == given) {
            return &kNames[i];
        }
    }
    return nullptr;
}

// Looks only at direct children.
const xmlNode* childNamed(const xmlNode* node, const char* name) {
    for (const xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
        if (isElement(child, name)) {
            return child;
        }
    }
    return nullptr;
}

// Name is used whenever present, even empty; NameU only without it. Background is set only by
// exactly "1". hasBackPage is false when BackPage is missing or not an unsigned number.
void readPageAttributes(const xmlNode* entry, PageSheet& page) {
    page.id = unsignedAttribute(entry, "ID");
    page.name = hasAttribute(entry, "Name") ? attribute(entry, "Name") : attribute(entry, "NameU");
    page.background = attribute(entry, "Background") == u"1";
    page.backPage = unsignedAttribute(entry, "BackPage", &page.hasBackPage);
}

} // namespace ContentXml

} // namespace DrawingViewer

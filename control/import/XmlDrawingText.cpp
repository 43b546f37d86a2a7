/*
 * Rewrites an XML drawing for libvisio: the text is parsed by libxml2 with network access and
 * error output off, the root must be VisioDocument, and the optional inspector sees the tree as
 * parsed. The tree is then changed only by clearing Background from its pages when every page is
 * one, and written back to a buffer with empty elements expanded into start and end tags. The
 * document is freed before its text is copied out, and any failure at parse, check, buffer or save
 * gives nothing.
 */
#include "control/import/XmlDrawingText.h"

#include <algorithm>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <memory>
#include <vector>

namespace DrawingViewer {

namespace XmlDrawingText {

namespace {

// Deleters so unique_ptr frees the document and the buffer with libxml2's own calls.
struct DocumentFree {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
struct BufferFree {
    void operator()(xmlBuffer* buffer) const { xmlBufferFree(buffer); }
};

// Only element nodes match, and their names must match exactly.
bool named(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST name);
}

// libvisio draws a background page only behind the pages that name it; a drawing of nothing but
// background pages shows them as its pages.
void showLoneBackgroundPages(xmlNode* root) {
    // Pages are gathered from every Pages section directly under the root, in document order.
    std::vector<xmlNode*> pages;
    for (xmlNode* section = root->children; section; section = section->next) {
        if (named(section, "Pages")) {
            for (xmlNode* page = section->children; page; page = page->next) {
                if (named(page, "Page")) {
                    pages.push_back(page);
                }
            }
        }
    }
    const auto isBackground = [](xmlNode* page) {
        // xmlGetProp returns a copy the caller frees, or null when the attribute is absent, which
        // counts as not a background page.
        xmlChar* value = xmlGetProp(page, BAD_CAST "Background");
        const bool background = value && xmlStrEqual(value, BAD_CAST "1");
        xmlFree(value);
        return background;
    };
    // With no pages, or with any page that is not a background page, the document stays as it is.
    if (pages.empty() || !std::ranges::all_of(pages, isBackground)) {
        return;
    }
    for (xmlNode* page : pages) {
        // The attribute is removed rather than set to "0".
        xmlUnsetProp(page, BAD_CAST "Background");
    }
}

} // namespace

bool mayBeXml(const QByteArray& start) {
    // Only the first 64 bytes are looked at: "\xEF\xBB\xBF  <?xml" drops its mark, trims to
    // "<?xml" and passes.
    QByteArray head = start.left(64);
    if (head.startsWith("\xEF\xBB\xBF")) {
        head.remove(0, 3);
    }
    return head.trimmed().startsWith('<');
}

std::optional<QByteArray> withEndTags(const QByteArray& text,
                                      const std::function<void(const _xmlDoc&)>& inspect) {
    // Text over kLargestRewrite is refused before it is parsed.
    if (!mayBeXml(text) || text.size() > kLargestRewrite) {
        return std::nullopt;
    }
    // No entity substitution and no network: the copy keeps references as written.
    std::unique_ptr<xmlDoc, DocumentFree> document(
        xmlReadMemory(text.constData(), static_cast<int>(text.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!document) {
        return std::nullopt;
    }
    xmlNode* root = xmlDocGetRootElement(document.get());
    // Well-formed XML of another kind, with a root of any other name, is refused.
    if (!root || !xmlStrEqual(root->name, BAD_CAST "VisioDocument")) {
        return std::nullopt;
    }
    if (inspect) {
        // The inspector runs before the background pages change, so it sees Background attributes
        // as the file has them.
        inspect(*document);
    }
    showLoneBackgroundPages(root);
    const std::unique_ptr<xmlBuffer, BufferFree> buffer(xmlBufferCreate());
    if (!buffer) {
        return std::nullopt;
    }
    // XML_SAVE_NO_EMPTY is what writes `<Fill />` as `<Fill></Fill>`.
    xmlSaveCtxt* save = xmlSaveToBuffer(buffer.get(), "UTF-8", XML_SAVE_NO_EMPTY);
    if (!save) {
        return std::nullopt;
    }
    const bool saved = xmlSaveDoc(save, document.get()) >= 0;
    // The context is closed even when saving failed, and either failure gives nothing.
    if (xmlSaveClose(save) < 0 || !saved) {
        return std::nullopt;
    }
    document.reset(); // the tree goes before its text is copied out
    return QByteArray(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())),
                      xmlBufferLength(buffer.get()));
}

} // namespace XmlDrawingText

} // namespace DrawingViewer

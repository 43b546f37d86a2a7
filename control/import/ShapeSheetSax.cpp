#include "control/import/ShapeSheetSax.h"

#include "control/import/ContentLimits.h"
#include "control/import/ContentXml.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <memory>

namespace DrawingViewer {

namespace ShapeSheetSax {

namespace {

enum class Kind { Other, Shapes, Shape, KeptSection, SkippedSection, Row, Cell, Text };

struct Attributes {
    const xmlChar** values; // libxml2's five pointers an attribute: name, prefix, URI, value, end
    int count;

    // The value of attribute `name`, or nullptr with `length` 0.
    const char* find(const char* name, int& length) const {
        for (int i = 0; i < count; ++i) {
            const xmlChar* const* attribute = values + 5 * i;
            if (xmlStrEqual(attribute[0], BAD_CAST name)) {
                length = static_cast<int>(attribute[4] - attribute[3]);
                return reinterpret_cast<const char*>(attribute[3]);
            }
        }
        length = 0;
        return nullptr;
    }
    bool has(const char* name) const {
        int length = 0;
        return find(name, length) != nullptr;
    }
    QString text(const char* name) const {
        int length = 0;
        const char* value = find(name, length);
        return value ? QString::fromUtf8(value, std::min(length, int(ContentLimits::kLongestString)))
                     : QString();
    }
    // The name of the cell the attribute names, when it is one the content uses.
    const QString* keptCell(const char* name) const {
        int length = 0;
        const char* value = find(name, length);
        return value ? ContentXml::keptCellName(BAD_CAST value, length) : nullptr;
    }
    quint32 number(const char* name, bool* found) const {
        bool ok = false;
        const quint32 value = text(name).toUInt(&ok);
        *found = ok;
        return ok ? value : 0;
    }
};

struct State {
    xmlParserCtxtPtr context = nullptr;
    std::vector<ShapeSheet>* top = nullptr;
    int* shapeCount = nullptr;
    std::vector<Kind> open;          // the kind of every open element
    std::vector<ShapeSheet*> shapes; // the open shapes, outermost first
    std::vector<SheetRow>* section = nullptr;
    int sectionsInShape = 0;
    int textDepth = 0; // open elements inside a shape's <Text>, itself included
    bool declaredType = false;

    Kind parent() const { return open.empty() ? Kind::Other : open.back(); }
};

const char* const kKeptSections[] = {"Property", "Hyperlink", "Layer", "Annotation"};

Kind startShape(State& state, const Attributes& attributes) {
    if (*state.shapeCount >= ContentLimits::kShapes || state.shapes.size() >= size_t(ContentLimits::kDepth)) {
        return Kind::Other;
    }
    ++*state.shapeCount;
    std::vector<ShapeSheet>& siblings = state.shapes.empty() ? *state.top : state.shapes.back()->children;
    ShapeSheet& shape = siblings.emplace_back();
    bool hasId = false;
    shape.id = attributes.number("ID", &hasId);
    shape.name = attributes.has("Name") ? attributes.text("Name") : attributes.text("NameU");
    shape.master = attributes.number("Master", &shape.hasMaster);
    shape.masterShape = attributes.number("MasterShape", &shape.hasMasterShape);
    state.shapes.push_back(&shape);
    state.sectionsInShape = 0;
    return Kind::Shape;
}

Kind startSection(State& state, const Attributes& attributes) {
    if (++state.sectionsInShape > ContentLimits::kSectionsPerShape) {
        return Kind::SkippedSection;
    }
    const QString name = attributes.text("N");
    for (const char* kept : kKeptSections) {
        if (name == QLatin1String(kept)) {
            state.section = &state.shapes.back()->sections[name];
            return Kind::KeptSection;
        }
    }
    return Kind::SkippedSection;
}

Kind startRow(State& state, const Attributes& attributes) {
    if (state.section->size() >= size_t(ContentLimits::kRowsPerSection)) {
        return Kind::Other;
    }
    SheetRow& row = state.section->emplace_back();
    row.key = attributes.has("N") ? attributes.text("N") : attributes.text("IX");
    row.deleted = attributes.text("Del") == u"1";
    return Kind::Row;
}

template <typename Cells> void readCell(Cells& cells, const Attributes& attributes) {
    if (const QString* name = attributes.keptCell("N")) {
        cells.insert(*name, SheetCell{attributes.text("V"), attributes.text("U")});
    }
}

void startElement(void* context, const xmlChar* name, const xmlChar*, const xmlChar*, int, const xmlChar**,
                  int attributeCount, int, const xmlChar** attributeValues) {
    State& state = *static_cast<State*>(context);
    const Attributes attributes{attributeValues, attributeCount};
    const Kind parent = state.parent();
    Kind kind = Kind::Other;
    if (state.textDepth > 0) {
        ++state.textDepth;
    } else if ((state.open.size() == 1 || parent == Kind::Shape) && xmlStrEqual(name, BAD_CAST "Shapes")) {
        // Where an element stands is asked before its name: most of a part's elements are the cells
        // of sections no one keeps, and are passed over without a comparison of their names.
        kind = Kind::Shapes;
    } else if (parent == Kind::Shapes && xmlStrEqual(name, BAD_CAST "Shape")) {
        kind = startShape(state, attributes);
    } else if (parent == Kind::Shape && xmlStrEqual(name, BAD_CAST "Cell")) {
        readCell(state.shapes.back()->cells, attributes);
        kind = Kind::Cell;
    } else if (parent == Kind::Shape && xmlStrEqual(name, BAD_CAST "Section")) {
        kind = startSection(state, attributes);
    } else if (parent == Kind::KeptSection && xmlStrEqual(name, BAD_CAST "Row")) {
        kind = startRow(state, attributes);
    } else if (parent == Kind::Row && xmlStrEqual(name, BAD_CAST "Cell")) {
        readCell(state.section->back().cells, attributes);
        kind = Kind::Cell;
    } else if (parent == Kind::Shape && xmlStrEqual(name, BAD_CAST "Text")) {
        ShapeSheet& shape = *state.shapes.back();
        shape.text.clear();
        shape.hasText = true;
        state.textDepth = 1;
        kind = Kind::Text;
    }
    state.open.push_back(kind);
}

void endElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    State& state = *static_cast<State*>(context);
    if (state.open.empty()) {
        return;
    }
    const Kind kind = state.open.back();
    state.open.pop_back();
    if (state.textDepth > 0) {
        --state.textDepth;
    }
    if (kind == Kind::Shape) {
        state.shapes.pop_back();
    } else if (kind == Kind::KeptSection) {
        state.section = nullptr;
    }
}

void characters(void* context, const xmlChar* text, int length) {
    State& state = *static_cast<State*>(context);
    if (state.textDepth == 0 || state.shapes.empty()) {
        return;
    }
    QString& shapeText = state.shapes.back()->text;
    const qsizetype room = ContentLimits::kLongestString - shapeText.size();
    if (room > 0) {
        shapeText += QString::fromUtf8(reinterpret_cast<const char*>(text), length).left(room);
    }
}

// A document type is refused, as the tree reader refuses it: no entity it declares is expanded.
void documentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    State& state = *static_cast<State*>(context);
    state.declaredType = true;
    xmlStopParser(state.context);
}

// How much of a part the parser is handed at a time.
constexpr qsizetype kPiece = 256 * 1024;

struct ContextFree {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

} // namespace

bool readShapes(const QByteArray& part, std::vector<ShapeSheet>& shapes, int& shapeCount) {
    if (part.isEmpty() || part.size() > ContentLimits::kLargestPart || ContentXml::declaresType(part)) {
        return false;
    }
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = startElement;
    handler.endElementNs = endElement;
    handler.characters = characters;
    handler.cdataBlock = characters;
    handler.internalSubset = documentType;
    handler.externalSubset = documentType;
    State state;
    state.top = &shapes;
    state.shapeCount = &shapeCount;
    // Fed a piece at a time: a parser of the whole part at once would first copy it whole, and a
    // large page's part is tens of megabytes. The first bytes go in first, to tell the encoding.
    const int first = static_cast<int>(std::min<qsizetype>(part.size(), 4));
    const std::unique_ptr<xmlParserCtxt, ContextFree> context(
        xmlCreatePushParserCtxt(&handler, &state, part.constData(), first, nullptr));
    if (!context) {
        return false;
    }
    state.context = context.get();
    xmlCtxtUseOptions(context.get(), XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    bool failed = false;
    for (qsizetype at = first; at < part.size() && !failed; at += kPiece) {
        const int length = static_cast<int>(std::min(kPiece, part.size() - at));
        // An error of form ends the reading; a namespace error, as of a prefix never declared, does
        // not, as it does not end the tree reader's.
        xmlParseChunk(context.get(), part.constData() + at, length, 0);
        failed = context->wellFormed == 0 || state.declaredType;
    }
    if (!failed) {
        xmlParseChunk(context.get(), nullptr, 0, 1);
    }
    return !failed && context->wellFormed != 0 && !state.declaredType;
}

} // namespace ShapeSheetSax

} // namespace DrawingViewer

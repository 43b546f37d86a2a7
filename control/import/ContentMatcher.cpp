#include "control/import/ContentMatcher.h"

#include "control/model/DocumentLayers.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace DrawingViewer {

namespace ContentMatcher {

namespace {

// The content page each page of the picture shows: the one of its name, else in the order libvisio
// draws them, foreground pages first and then background pages.
std::vector<int> contentPagesOf(const DrawingDocument& document) {
    const std::vector<ContentPage>& pages = document.content.pages;
    std::vector<int> order;
    for (bool background : {false, true}) {
        for (size_t i = 0; i < pages.size(); ++i) {
            if (pages[i].background == background) {
                order.push_back(static_cast<int>(i));
            }
        }
    }
    std::vector<int> shown(document.pages.size(), -1);
    std::vector<bool> taken(pages.size(), false);
    for (size_t i = 0; i < document.pages.size(); ++i) {
        for (int candidate : order) {
            if (!taken[size_t(candidate)] && pages[size_t(candidate)].name == document.pages[i].name) {
                shown[i] = candidate;
                taken[size_t(candidate)] = true;
                break;
            }
        }
    }
    size_t next = 0;
    for (size_t i = 0; i < document.pages.size(); ++i) {
        while (shown[i] < 0 && next < order.size()) {
            if (!taken[size_t(order[next])]) {
                shown[i] = order[next];
                taken[size_t(order[next])] = true;
            }
            ++next;
        }
    }
    return shown;
}

// The shapes of a page in the order libvisio draws them: its background pages' first, farthest back first.
std::vector<ItemShape> drawingOrderOf(const DocumentContent& content, int page) {
    std::vector<int> chain;
    QSet<int> seen;
    for (int at = page; at >= 0 && at < static_cast<int>(content.pages.size()) && !seen.contains(at);
         at = content.pages[static_cast<size_t>(at)].backPage) {
        seen.insert(at);
        chain.insert(chain.begin(), at);
    }
    std::vector<ItemShape> order;
    for (int at : chain) {
        const int count = static_cast<int>(content.pages[static_cast<size_t>(at)].shapes.size());
        for (int shape = 0; shape < count; ++shape) {
            order.push_back(ItemShape{at, shape});
        }
    }
    return order;
}

const ContentShape& shapeOf(const DocumentContent& content, const ItemShape& item) {
    return content.pages[static_cast<size_t>(item.page)].shapes[static_cast<size_t>(item.shape)];
}

// How far past the last match an item of no ID looks for its shape.
constexpr size_t kLookAhead = 256;

void matchPage(const DocumentContent& content, DrawingPage& page, const std::vector<quint32>& ids) {
    const std::vector<ItemShape> order = drawingOrderOf(content, page.contentPage);
    page.itemShapes.assign(page.items.size(), ItemShape{});
    // Where each ID stands in the drawing order; the background's shapes may share IDs with the page's.
    QHash<quint32, std::vector<size_t>> positions;
    positions.reserve(qsizetype(order.size()));
    for (size_t at = 0; at < order.size(); ++at) {
        positions[shapeOf(content, order[at]).id].push_back(at);
    }
    size_t cursor = 0;
    std::vector<bool> hasTextItem(order.size(), false);
    for (size_t item = 0; item < page.items.size() && !order.empty(); ++item) {
        const quint32 id = item < ids.size() ? ids[item] : 0;
        const bool isText = std::holds_alternative<TextFrame>(page.items[item]);
        std::optional<size_t> found;
        if (id != 0) {
            // The first of that ID from the last match on, else its first anywhere.
            const auto known = positions.constFind(id);
            if (known != positions.cend()) {
                const auto next = std::lower_bound(known->begin(), known->end(), cursor);
                found = next != known->end() ? *next : known->front();
            }
        } else {
            for (size_t at = cursor; at < order.size() && at < cursor + kLookAhead && !found; ++at) {
                const bool taken = at == cursor && item > 0 && (!isText || hasTextItem[at]);
                if (!taken && (!isText || !shapeOf(content, order[at]).text.isEmpty())) {
                    found = at;
                }
            }
        }
        if (!found) {
            continue;
        }
        cursor = *found;
        page.itemShapes[item] = order[*found];
        if (isText) {
            hasTextItem[*found] = true;
        }
    }
}

} // namespace

void match(DrawingDocument& document, const std::vector<std::vector<quint32>>& itemShapeIds) {
    if (document.content.pages.empty() || document.isStencil) {
        return;
    }
    const std::vector<int> shown = contentPagesOf(document);
    for (size_t i = 0; i < document.pages.size(); ++i) {
        DrawingPage& page = document.pages[i];
        page.contentPage = shown[i];
        if (page.contentPage >= 0) {
            matchPage(document.content, page,
                      i < itemShapeIds.size() ? itemShapeIds[i] : std::vector<quint32>{});
        }
    }
    DocumentLayers::updateItemMedia(document);
}

} // namespace ContentMatcher

} // namespace DrawingViewer

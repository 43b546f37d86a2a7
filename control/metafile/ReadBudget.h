#pragma once
// The bytes one import may read out of the parts of a package or the streams of a compound file.
// Each part is read whole or not at all: a part past the cap of a single part, or past what the
// import has left, gives nothing, so a picture is never drawn from a cut-off part. librevenge inflates
// a package's part whole as it opens it, so a part that inflates far past its cap (a zip bomb) costs
// its full length, and once the budget is spent no further part is opened.

#include "control/metafile/MetafilePicture.h"

#include <QByteArray>
#include <functional>
#include <optional>

namespace librevenge {
class RVNGInputStream;
}

namespace DrawingViewer {

class ReadBudget {
public:
    // Enough for every embedded object and picture of a large real drawing.
    static constexpr qsizetype kImportBytes = 256 * 1024 * 1024;
    // No part is larger than the largest picture the players take.
    static constexpr qsizetype kLargestPart = MetafilePicture::kLargestMetafile;

    explicit ReadBudget(qsizetype total = kImportBytes, qsizetype largestPart = kLargestPart);

    // The whole part `name` of `container`; nothing when there is no such part, or it holds more than
    // a part may or than the budget has left. Every byte opened counts, whether the part is kept or not.
    std::optional<QByteArray> partOf(librevenge::RVNGInputStream& container, const char* name);
    // The same part handed to `use` where it is held, without a copy when the part's stream holds it
    // whole, as librevenge's do: a large picture is decoded from the one copy librevenge inflated.
    // False, and `use` not called, where partOf gives nothing.
    bool withPartOf(librevenge::RVNGInputStream& container, const char* name,
                    const std::function<void(const QByteArray&)>& use);

    // Counts a part of `length` bytes its caller reads by itself; false where partOf would give
    // nothing for it: more than a part may hold or than the budget has left.
    bool admit(qsizetype length);

    qsizetype left() const { return m_left; }

private:
    qsizetype m_left;
    qsizetype m_largestPart;
};

} // namespace DrawingViewer

#pragma once
// The addresses of the catalogue's templates on the template server.

#include "framework/AfxTypes.h"

#include <QString>

// The public server that holds the templates below its template folder.
inline constexpr const char* kTemplateServerHost = "binaries.templates.cdn.office.net";

class TemplateAddressBuilder {
public:
    // The program's server; tests may use another base address.
    TemplateAddressBuilder();
    explicit TemplateAddressBuilder(QString base);

    // The base followed directly by the template's path string from the active language's table.
    QString AddressFor(UINT command) const;
    const QString& Base() const { return m_base; }

private:
    QString m_base;
};

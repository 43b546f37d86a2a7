#include "TemplateAddress.h"

#include "res/resource.h"

#include "framework/Resources.h"

TemplateAddressBuilder::TemplateAddressBuilder()
    : m_base(QStringLiteral("https://") + QLatin1String(kTemplateServerHost) +
             QStringLiteral("/support/templates/")) {}

TemplateAddressBuilder::TemplateAddressBuilder(QString base) : m_base(std::move(base)) {}

QString TemplateAddressBuilder::AddressFor(UINT command) const {
    // No escaping and no separator: the path string is written for this base.
    return m_base + AfxLoadString(command - IDS_TEMPLATE_OFFSET);
}

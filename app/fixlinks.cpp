/*
 * Turns a finding's correction into a link in the details text and applies it when the link is
 * clicked. linkTo packs the property's index and the value into the query of a "fix" URL; write
 * inserts that URL as an underlined anchor after the finding's sentence. follow unpacks and checks
 * the link, gathers the selected rows and the current row, keeps those whose own findings offer
 * the same correction, and hands all their changes to TableEdits::apply as one edit.
 */
#include "fixlinks.h"

#include "imagechecks.h"
#include "imagemetadata.h"
#include "proptable.h"
#include "tableedits.h"

#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <optional>

namespace {

const QString scheme = QStringLiteral("fix");
const QString propertyItem = QStringLiteral("property");
const QString valueItem = QStringLiteral("value");

// For example, a property at index 3 with value "yes" gives "fix:?property=3&value=yes".
QUrl linkTo(const ImageFinding &finding)
{
    QUrlQuery query;
    query.addQueryItem(propertyItem, QString::number(PropertyRules::index(finding.fixProperty())));
    query.addQueryItem(valueItem, finding.fixValue());
    QUrl link;
    link.setScheme(scheme);
    link.setQuery(query);
    return link;
}

// The record's finding that this correction belongs to, if it has one.
std::optional<ImageFinding> findingFixedBy(const ImageMetadata &record, ImageProperty property,
                                           const QString &value)
{
    // The first finding suggesting exactly this property and value counts.
    const QList<ImageFinding> findings = ImageChecks::detailFindings(record);
    const auto found =
            std::find_if(findings.cbegin(), findings.cend(), [&](const ImageFinding &finding) {
                return finding.suggests(property, value);
            });
    if (found == findings.cend())
        return std::nullopt;
    return *found;
}

} // namespace

FixLinks::FixLinks(QTextBrowser *text, PropTable *table)
    : QObject(text)
    , m_text(text)
    , m_table(table)
{
    connect(text, &QTextBrowser::anchorClicked, this, &FixLinks::follow);
}

void FixLinks::write(QTextCursor &cursor, const ImageFinding &finding,
                     const QTextCharFormat &format) const
{
    cursor.insertText(finding.text(), format);
    if (!finding.hasFix())
        return;

    QTextCharFormat link = format;
    link.setAnchor(true);
    link.setAnchorHref(linkTo(finding).toString());
    link.setForeground(m_text->palette().link());
    link.setFontUnderline(true);
    // The space takes the plain format, so the underline starts at the correction itself.
    cursor.insertText(QStringLiteral(" "), format);
    cursor.insertText(finding.fixText(), link);
    // What follows on later lines is no link.
    cursor.setCharFormat(format);
}

void FixLinks::follow(const QUrl &link)
{
    const QUrlQuery query(link);
    bool isIndex = false;
    const int index = query.queryItemValue(propertyItem).toInt(&isIndex);
    // Another scheme, a non-numeric index or one outside the property rules leaves the table
    // untouched.
    if (link.scheme() != scheme || !isIndex || index < 0 || index >= PropertyRules::count)
        return;
    const ImageProperty property = PropertyRules::property(index);
    const QString value = query.queryItemValue(valueItem, QUrl::FullyDecoded);

    // The row on show, and every selected row whose checks offer the same correction.
    QList<int> rows = m_table->selectedRows();
    // The current row joins the selected rows when it is not already among them.
    if (m_table->currentRow() >= 0 && !rows.contains(m_table->currentRow()))
        rows.append(m_table->currentRow());
    QVector<CellChange> changes;
    QString label;
    // Rows with no record, or whose findings do not offer this correction, add no change; the
    // label comes from the last matching finding.
    for (int row : qAsConst(rows)) {
        const QSharedPointer<ImageMetadata> record = m_table->recordAt(row);
        const std::optional<ImageFinding> finding =
                record ? findingFixedBy(*record, property, value) : std::nullopt;
        if (finding) {
            changes.append({ record, property, value });
            label = finding->fixText();
        }
    }
    TableEdits::apply(m_table, changes, label);
}

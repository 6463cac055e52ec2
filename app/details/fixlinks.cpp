/*
 * Turns findings that offer a correction into clickable "fix" links in the details text, and
 * applies a correction when its link is clicked. The link's query encodes each changed property by
 * its column index with its new value, and follow decodes it again. A click applies the correction
 * to the row on show and to every selected row whose own findings offer the same correction. Pixel
 * findings use frame guesses that knowGuess remembers by image path. offered gathers the distinct
 * corrections across those rows.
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

// Marks our links, so fixOf ignores anchors with any other scheme.
const QString scheme = QStringLiteral("fix");

// Each value of the correction is one query item, named by its property's column.
QUrl linkTo(const ImageFinding &finding)
{
    // A change of the property at column 2 to "1" gives the link "fix:?2=1".
    QUrlQuery query;
    for (const ImageFinding::Change &change : finding.fix())
        query.addQueryItem(QString::number(PropertyRules::index(change.property)), change.value);
    QUrl link;
    link.setScheme(scheme);
    link.setQuery(query);
    return link;
}

// The correction a link stands for; empty when the link is not one of ours.
QVector<ImageFinding::Change> fixOf(const QUrl &link)
{
    if (link.scheme() != scheme)
        return {};
    QVector<ImageFinding::Change> fix;
    const QList<QPair<QString, QString>> items = QUrlQuery(link).queryItems(QUrl::FullyDecoded);
    for (const auto &item : items) {
        bool isIndex = false;
        const int index = item.first.toInt(&isIndex);
        // Any item that is not a valid column index rejects the whole link, so a correction is
        // never applied only in part.
        if (!isIndex || index < 0 || index >= PropertyRules::count)
            return {};
        fix.append({ PropertyRules::property(index), item.second });
    }
    return fix;
}

FrameGuess guessOf(const ImageMetadata &record, const FixLinks::Guesses &guesses)
{
    // A path that knowGuess never saw gives a default-constructed guess.
    return guesses.value(record.imageFileInfo().absoluteFilePath());
}

// The finding of the row's record that this correction belongs to, if it has one.
std::optional<ImageFinding> findingFixedBy(const PropTable &table, const ImageMetadata &record,
                                           const FrameGuess &guess,
                                           const QVector<ImageFinding::Change> &fix)
{
    // The findings are computed again at click time, so a row whose values no longer call for this
    // correction finds none.
    const QList<ImageFinding> findings = FixLinks::findingsOf(table, record, guess);
    const auto found =
            std::find_if(findings.cbegin(), findings.cend(),
                         [&](const ImageFinding &finding) { return finding.hasSameFix(fix); });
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

void FixLinks::knowGuess(const QString &imagePath, const FrameGuess &guess)
{
    // A newer guess for the same picture replaces the old one.
    m_guesses.insert(imagePath, guess);
}

void FixLinks::write(QTextCursor &cursor, const ImageFinding &finding,
                     const QTextCharFormat &format) const
{
    cursor.insertText(finding.text(), format);
    // A finding without a correction is written as plain text with no link.
    if (!finding.hasFix())
        return;

    QTextCharFormat link = format;
    link.setAnchor(true);
    link.setAnchorHref(linkTo(finding).toString());
    link.setForeground(m_text->palette().link());
    link.setFontUnderline(true);
    // The space uses the plain format, so it is not underlined.
    cursor.insertText(QStringLiteral(" "), format);
    cursor.insertText(finding.fixText(), link);
    // What follows on later lines is no link.
    cursor.setCharFormat(format);
}

void FixLinks::follow(const QUrl &link)
{
    const QVector<ImageFinding::Change> fix = fixOf(link);
    if (!fix.isEmpty())
        apply(m_table, fix, m_guesses);
}

QList<ImageFinding> FixLinks::findingsOf(const PropTable &table, const ImageMetadata &record,
                                         const FrameGuess &guess)
{
    return table.findingsOf(record) + ImageChecks::pixelFindings(record, guess);
}

QList<int> FixLinks::rowsOf(const PropTable &table)
{
    QList<int> rows = table.selectedRows();
    // The row on show is included even when the selection lies elsewhere, and it is never counted
    // twice.
    if (table.currentRow() >= 0 && !rows.contains(table.currentRow()))
        rows.append(table.currentRow());
    return rows;
}

QList<ImageFinding> FixLinks::offered(const PropTable &table, const Guesses &guesses)
{
    QList<ImageFinding> fixes;
    for (int row : rowsOf(table)) {
        const QSharedPointer<ImageMetadata> record = table.recordAt(row);
        if (!record)
            continue;
        for (const ImageFinding &finding : findingsOf(table, *record, guessOf(*record, guesses))) {
            const bool known =
                    std::any_of(fixes.cbegin(), fixes.cend(), [&](const ImageFinding &fix) {
                        return fix.hasSameFix(finding.fix());
                    });
            if (finding.hasFix() && !known)
                fixes.append(finding);
        }
    }
    return fixes;
}

void FixLinks::apply(PropTable *table, const QVector<ImageFinding::Change> &fix,
                     const Guesses &guesses)
{
    // The row on show, and every selected row whose checks offer the same correction.
    QVector<CellChange> changes;
    QString label;
    for (int row : rowsOf(*table)) {
        const QSharedPointer<ImageMetadata> record = table->recordAt(row);
        // Rows without a record are skipped, as are rows whose findings no longer offer this
        // correction.
        const std::optional<ImageFinding> finding = record
                ? findingFixedBy(*table, *record, guessOf(*record, guesses), fix)
                : std::nullopt;
        if (!finding)
            continue;
        for (const ImageFinding::Change &change : fix)
            changes.append({ record, change.property, change.value });
        // The label comes from the last matching finding; all matching findings share the same
        // correction.
        label = finding->fixText();
    }
    // The changes of all matching rows go to the table in one call, under that label.
    TableEdits::apply(table, changes, label);
}

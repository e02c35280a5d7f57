/*
 * Builds a person's stored data into HTML, lays it out with QTextDocument and prints it to an A4
 * PDF. The person is looked up first, so an unknown id throws before any file is opened. Stored
 * texts are escaped on their way into the markup, because they are joined to it as plain strings.
 * The output goes through QSaveFile, so the target path keeps its old content until the commit.
 * Two small helpers supply the file name and filter for a save dialog.
 */
#include "screens/person_detail/profile_pdf.h"

#include "data/store/row.h"

#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

QString escaped(const QVariant& value)
{
    // Escaping comes first; the other way round, the inserted line break tags would be escaped too
    // and show up as text.
    return value.toString().toHtmlEscaped().replace(u"\n"_s, u"<br>"_s);
}

// The value as text, or the fallback for NULL and blank.
QString textOr(const QVariant& value, const QString& fallback)
{
    const QString text = value.toString().trimmed();
    return (text.isEmpty() ? fallback : text).toHtmlEscaped();
}

QString stars(const QVariant& rating)
{
    if (rating.isNull())
        return {};
    const int count = std::clamp(rating.toInt(), 0, 5);
    return QString(count, QChar(u'★')) + QString(5 - count, QChar(u'☆'));
}

} // namespace

void writeProfilePdf(AppDatabase& database, const QString& personId, const QString& path)
{
    const std::optional<Row> person = database.personById(personId);
    if (!person)
        throw StoreError(u"Dieses Profil wurde nicht gefunden oder ist gelöscht."_s);
    QTextDocument document;
    QString html = u"<h1>"_s + escaped(person->value(u"name"_s)) + u"</h1>"_s;
    const QString picture = person->value(u"profile_image"_s).toString();
    if (!picture.isEmpty() && QFileInfo(picture).isFile()) {
        const QImage image(picture);
        if (!image.isNull()) {
            // The resource name must match the image source in the HTML below, as the scaled
            // picture exists only in memory. A picture of 1200 by 800 becomes 240 by 160 here and
            // is then shown 160 wide.
            document.addResource(QTextDocument::ImageResource, QUrl(u"profile-picture"_s),
                                 image.scaled(240, 240, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            html += u"<p><img src=\"profile-picture\" width=\"160\"></p>"_s;
        }
    }
    const QVariant score = person->value(u"score"_s);
    html += u"<p><b>Status:</b> "_s + textOr(person->value(u"status_name"_s), u"Noch nicht gesetzt"_s)
            + u"<br><b>Ort:</b> "_s + textOr(person->value(u"location"_s), u"Noch nicht erfasst"_s)
            + u"<br><b>Gesamtbewertung:</b> "_s
            + (score.isNull() ? u"Noch keine Gesamtbewertung"_s : QString::number(score.toDouble(), 'f', 1))
            + u"</p>"_s;

    html += u"<h2>Bewertungen</h2><table cellpadding=\"3\">"_s;
    for (const Row& rating : database.ratingsFor(personId)) {
        const QVariant value = rating.value(u"value"_s);
        // A value of 7.5 out of 10 reads "7.5 / 10"; an unrated category keeps its row, with a
        // dash for the value.
        html += u"<tr><td>"_s + escaped(rating.value(u"name"_s)) + u"</td><td>"_s
                + (value.isNull() ? u"–"_s : QString::number(value.toDouble(), 'f', 1)) + u" / "_s
                + QString::number(rating.value(u"max_value"_s).toDouble(), 'f', 0) + u"</td></tr>"_s;
    }
    html += u"</table>"_s;
    const QString notes = person->value(u"notes"_s).toString().trimmed();
    if (!notes.isEmpty())
        html += u"<h2>Notizen</h2><p>"_s + escaped(notes) + u"</p>"_s;

    html += u"<h2>Timeline</h2>"_s;
    const Rows events = database.events(personId);
    if (events.isEmpty())
        html += u"<p>Noch kein Ereignis dokumentiert.</p>"_s;
    for (const Row& event : events) {
        // Only the first ten characters are printed, so 2024-05-01T18:30 would appear as
        // 2024-05-01.
        html += u"<p><b>"_s + escaped(event.value(u"happened_at"_s).toString().left(10)) + u" · "_s
                + escaped(event.value(u"title"_s)) + u"</b> "_s + stars(event.value(u"rating"_s)) + u"<br>"_s
                + textOr(event.value(u"type_name"_s), u"Ereignis"_s);
        const QString description = event.value(u"description"_s).toString();
        if (!description.isEmpty())
            html += u" · "_s + escaped(description);
        html += u"</p>"_s;
    }
    document.setHtml(html);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw StoreError(u"Die Datei „"_s + path + u"“ konnte nicht geschrieben werden."_s);
    {
        // The inner scope destroys the writer before the commit, since it may write to the file
        // until it has finished the PDF.
        QPdfWriter writer(&file);
        writer.setResolution(96);  // the document's pixels are a screen's
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
        writer.setTitle(person->value(u"name"_s).toString());
        writer.setCreator(u"Kavalor Flirtdex"_s);
        // With an explicit page size the document breaks its pages to fit inside the margins, here
        // roughly 658 by 986 pixels. Without one, print would lay it out again with margins and
        // page numbers of its own.
        document.setPageSize(writer.pageLayout().paintRectPixels(writer.resolution()).size());
        document.print(&writer);
    }
    if (!file.commit())
        throw StoreError(u"Die Datei „"_s + path + u"“ konnte nicht geschrieben werden."_s);
}

QString profilePdfName(const QString& personName)
{
    QString name;
    // "Anna-Lena K." becomes Anna_Lena_K_.pdf: spaces and punctuation inside the name are replaced
    // one for one, not dropped.
    for (const QChar c : personName.trimmed())
        name += c.isLetterOrNumber() ? c : QChar(u'_');
    return (name.isEmpty() ? u"profil"_s : name) + u".pdf"_s;
}

QStringList profilePdfFilters()
{
    return {u"PDF (*.pdf)"_s};
}

} // namespace flirtdex

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
<context>
    <name>AboutDlg</name>
    <message>
        <source>Info über Lexoria</source>
        <translation>About Lexoria</translation>
    </message>
    <message>
        <source>Lexoria</source>
        <translation>Lexoria</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Lexoria macht aus einem PubMed-Artikel einen Eintrag Ihrer Literaturliste (BibTeX, HTML, Text, CSV oder RTF) nach Ihrer eigenen Vorlage.</source>
        <translation>Lexoria turns a PubMed article into an entry of your bibliography (BibTeX, HTML, text, CSV or RTF) following your own template.</translation>
    </message>
    <message>
        <source>Freie Software unter der MIT-Lizenz. Copyright © 2026 Tovra.</source>
        <translation>Free software under the MIT licence. Copyright © 2026 Tovra.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>
Diese Datei ist nicht vorhanden.

Soll sie erstellt werden?</source>
        <translation>
This file does not exist.

Create it?</translation>
    </message>
</context>
<context>
    <name>MainDlg</name>
    <message>
        <source>Lexoria</source>
        <translation>Lexoria</translation>
    </message>
    <message>
        <source>1. PubMed-Quelle wählen</source>
        <translation>1. Choose the PubMed source</translation>
    </message>
    <message>
        <source>P&amp;MID:</source>
        <translation>P&amp;MID:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>&amp;Datei:</source>
        <translation>&amp;File:</translation>
    </message>
    <message>
        <source>2. Datensatz konvertieren</source>
        <translation>2. Convert the record</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>Fo&amp;rmat:</translation>
    </message>
    <message>
        <source>&amp;Zieldatei:</source>
        <translation>&amp;Target file:</translation>
    </message>
    <message>
        <source>&amp;Konvertieren...</source>
        <translation>&amp;Convert...</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Programm</source>
        <translation>&amp;Program</translation>
    </message>
    <message>
        <source>&amp;Einstellungen...</source>
        <translation>&amp;Settings...</translation>
    </message>
    <message>
        <source>&amp;Vorlage prüfen...</source>
        <translation>&amp;Check template...</translation>
    </message>
    <message>
        <source>&amp;Beenden	Alt+F4</source>
        <translation>E&amp;xit	Alt+F4</translation>
    </message>
    <message>
        <source>Inf&amp;o über Lexoria...</source>
        <translation>&amp;About Lexoria...</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Ja</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Nein</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>PreviewDlg</name>
    <message>
        <source>Vorschau</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Datensatz</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>&amp;Cite Key</source>
        <translation>&amp;Cite Key</translation>
    </message>
    <message>
        <source>&amp;Authors</source>
        <translation>&amp;Authors</translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation>&amp;Title</translation>
    </message>
    <message>
        <source>&amp;Journal</source>
        <translation>&amp;Journal</translation>
    </message>
    <message>
        <source>&amp;Pages</source>
        <translation>&amp;Pages</translation>
    </message>
    <message>
        <source>&amp;Volume</source>
        <translation>&amp;Volume</translation>
    </message>
    <message>
        <source>&amp;Issue</source>
        <translation>&amp;Issue</translation>
    </message>
    <message>
        <source>&amp;Year</source>
        <translation>&amp;Year</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;URL</source>
        <translation>&amp;URL</translation>
    </message>
    <message>
        <source>&amp;Note</source>
        <translation>&amp;Note</translation>
    </message>
    <message>
        <source>&amp;Übernehmen</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>A&amp;bbrechen</source>
        <translation>Canc&amp;el</translation>
    </message>
</context>
<context>
    <name>SearchDlg</name>
    <message>
        <source>PubMed-ID suchen</source>
        <translation>Search for a PubMed ID</translation>
    </message>
    <message>
        <source>1. Artikel suchen (es müssen nicht alle Felder ausgefüllt werden)</source>
        <translation>1. Search for the article (not every field needs to be filled in)</translation>
    </message>
    <message>
        <source>&amp;Autor(en)</source>
        <translation>&amp;Author(s)</translation>
    </message>
    <message>
        <source>&amp;Titelwörter</source>
        <translation>&amp;Title words</translation>
    </message>
    <message>
        <source>&amp;Journal</source>
        <translation>&amp;Journal</translation>
    </message>
    <message>
        <source>Ja&amp;hr</source>
        <translation>&amp;Year</translation>
    </message>
    <message>
        <source>&amp;Volume</source>
        <translation>&amp;Volume</translation>
    </message>
    <message>
        <source>&amp;Issue</source>
        <translation>&amp;Issue</translation>
    </message>
    <message>
        <source>&amp;erste Seite</source>
        <translation>&amp;First page</translation>
    </message>
    <message>
        <source>&amp;Suchen</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>2. Artikel auswählen (es werden max. 20 angezeigt)</source>
        <translation>2. Choose the article (at most 20 are shown)</translation>
    </message>
    <message>
        <source>&amp;Übernehmen</source>
        <translation>Take &amp;over</translation>
    </message>
    <message>
        <source>A&amp;bbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Autor(en)</source>
        <translation>Author(s)</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Jahr</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>PMID</source>
        <translation>PMID</translation>
    </message>
    <message>
        <source>Titel</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Vol (Issue) Seiten</source>
        <translation>Vol (Issue) Pages</translation>
    </message>
</context>
<context>
    <name>SettingsDlg</name>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Format der Import-Daten:</source>
        <translation>Format of the imported data:</translation>
    </message>
    <message>
        <source>Anfragen an PubMed (NCBI):</source>
        <translation>Requests to PubMed (NCBI):</translation>
    </message>
    <message>
        <source>E-Mail-A&amp;dresse</source>
        <translation>E-mail a&amp;ddress</translation>
    </message>
    <message>
        <source>API-&amp;Key</source>
        <translation>API &amp;key</translation>
    </message>
    <message>
        <source>&amp;Authors</source>
        <translation>&amp;Authors</translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation>&amp;Title</translation>
    </message>
    <message>
        <source>&amp;Journal</source>
        <translation>&amp;Journal</translation>
    </message>
    <message>
        <source>&amp;Pages</source>
        <translation>&amp;Pages</translation>
    </message>
    <message>
        <source>&amp;Volume</source>
        <translation>&amp;Volume</translation>
    </message>
    <message>
        <source>&amp;Issue</source>
        <translation>&amp;Issue</translation>
    </message>
    <message>
        <source>&amp;Year</source>
        <translation>&amp;Year</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;URL</source>
        <translation>&amp;URL</translation>
    </message>
    <message>
        <source>&amp;Notes</source>
        <translation>&amp;Notes</translation>
    </message>
    <message>
        <source>&amp;ESummary</source>
        <translation>&amp;ESummary</translation>
    </message>
    <message>
        <source>ESea&amp;rch</source>
        <translation>ESea&amp;rch</translation>
    </message>
    <message>
        <source>Pub&amp;Med</source>
        <translation>Pub&amp;Med</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Standardwerte</source>
        <translation>&amp;Defaults</translation>
    </message>
    <message>
        <source>A&amp;bbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
</TS>

#pragma once

#include <QString>
#include <QStringList>

// Where a record is: a file of one machine's, or a database on a PostgreSQL server named the way
// libpq names one. A password may be written in a server's URI; it is used to connect and shown
// nowhere: whatever names the record (path(), refusals, reports, logs) names it masked.
namespace Q6 {

// Whether the location is a PostgreSQL URI, postgresql://... or postgres://... exactly as libpq
// reads one (the scheme in lower case), with everything libpq takes in it: several hosts, a
// Unix socket's folder as ?host=, ?service=, ?sslmode= and the rest. Anything else is a file.
bool isServerRecordLocation(const QString& location);

// The location as it may be shown: a password in its user part or in a ...password= parameter
// replaced by "***" ("postgresql://ana:***@db.example/q6"). A file's path is given back as it is.
QString maskedRecordLocation(const QString& location);

// The passwords written in the location, as written and percent-decoded, so that a message that
// might quote them (libpq's, on a location it cannot parse) can be cleaned before it is shown.
QStringList locationSecrets(const QString& location);
// The text with every secret replaced by "***".
QString withoutSecrets(QString text, const QStringList& secrets);

}  // namespace Q6

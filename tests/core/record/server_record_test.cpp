// The record on a PostgreSQL server as its administrators meet it: a location's password shown
// nowhere, passwords from libpq's own places, a role that may only read and write the entries, a
// server that cannot be reached told apart from one that says no.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <unistd.h>

#include <optional>

#include "core/record/postgres_record.h"
#include "core/record/printer_record.h"
#include "support/core_support.h"
#include "support/link_fixtures.h"
#include "support/postgres_server.h"
#include "support/record_engines.h"

namespace {

using Q6::PrinterRecord;
using Q6::RecordEntry;

// The tests' server, or why a test cannot have it: skipped where PostgreSQL is not installed,
// failed where it did not start.
#define Q6TEST_SERVER_OR_SKIP(server)                                                          \
  QString unavailable_, failure_;                                                              \
  Q6Test::PrivatePostgres* server = Q6Test::PrivatePostgres::shared(&unavailable_, &failure_); \
  if (!server && !unavailable_.isEmpty()) {                                                    \
    GTEST_SKIP() << unavailable_.toStdString();                                                \
  }                                                                                            \
  ASSERT_TRUE(server) << failure_.toStdString()

RecordEntry entryOn(const QString& printer) {
  RecordEntry entry = Q6::entryBegunNow(QStringLiteral("q6config-cli 1.8.0"));
  entry.printer = printer;
  entry.action = QStringLiteral("apply");
  entry.effect = Q6::RecordEffect::Settings;
  entry.settings = {QStringLiteral("density=3")};
  return entry;
}

QString newDatabase(Q6Test::PrivatePostgres& server) {
  QString failure;
  const QString database = server.newDatabase(&failure);
  EXPECT_FALSE(database.isEmpty()) << failure.toStdString();
  return database;
}

// The location's password, masked: wherever the location is shown, and however it is spelt.
TEST(RecordLocation, PasswordsAreMaskedWhereverTheLocationIsShown) {
  const struct {
    const char* location;
    bool server;
    const char* shown;
  } rows[] = {
      {"postgresql://ana:secret@db.example/q6", true, "postgresql://ana:***@db.example/q6"},
      {"postgres://ana:secret@db.example:5433/q6", true, "postgres://ana:***@db.example:5433/q6"},
      {"postgres://ana@db.example/q6?sslmode=require", true,
       "postgres://ana@db.example/q6?sslmode=require"},
      {"postgresql://db.example/q6?sslmode=verify-full&password=secret", true,
       "postgresql://db.example/q6?sslmode=verify-full&password=***"},
      {"postgresql:///q6?service=fleet", true, "postgresql:///q6?service=fleet"},
      {"postgresql://ana:p%40ss@[::1]:5433,db2.example/q6?sslpassword=key&application_name=x", true,
       "postgresql://ana:***@[::1]:5433,db2.example/q6?sslpassword=***&application_name=x"},
      {"postgresql://:secret@db.example", true, "postgresql://:***@db.example"},
      {"postgresql://ana:@db.example/q6", true, "postgresql://ana:@db.example/q6"},
      {"/var/lib/q6/record.sqlite3", false, "/var/lib/q6/record.sqlite3"},
      {"postgresql.sqlite3", false, "postgresql.sqlite3"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.location);
    const QString location = QString::fromUtf8(row.location);
    EXPECT_EQ(Q6::isServerRecordLocation(location), row.server);
    EXPECT_EQ(Q6::maskedRecordLocation(location), QString::fromUtf8(row.shown));
    // A message that quotes the password, as written or as meant, is cleaned of it.
    for (const QString& secret : Q6::locationSecrets(location)) {
      EXPECT_FALSE(
          Q6::withoutSecrets(QStringLiteral("it said ") + secret, Q6::locationSecrets(location))
              .contains(secret));
    }
  }
  EXPECT_EQ(Q6::locationSecrets(QStringLiteral("postgresql://ana:p%40ss@h/q")),
            (QStringList{QStringLiteral("p%40ss"), QStringLiteral("p@ss")}));
}

// A password from the URI, libpq's environment, its password file or its service file opens the
// record, and appears nowhere: not in path(), not in a refusal, not in an entry.
TEST(PrinterRecordServer, PasswordsComeFromLibpqAndAreShownNowhere) {
  Q6TEST_SERVER_OR_SKIP(server);
  const QString database = newDatabase(*server);
  const QString role = QStringLiteral("pw_%1").arg(::getpid());
  const QString secret = QStringLiteral("s3cr%t p@ss:w/rd?");
  const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(secret));
  const QString made =
      server->run(QStringLiteral("postgres"),
                  QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE needs_password")
                      .arg(role, secret));
  ASSERT_FALSE(made.startsWith(QLatin1String("ERROR"))) << made.toStdString();
  ASSERT_FALSE(server->run(database, QStringLiteral("GRANT CREATE ON SCHEMA public TO ") + role)
                   .startsWith(QLatin1String("ERROR")));
  QTemporaryDir dir;
  const QString passFile = dir.filePath(QStringLiteral("pgpass"));
  QString escaped = secret;
  escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u':', QStringLiteral("\\:"));
  ASSERT_TRUE(Q6Test::writeFile(passFile, QStringLiteral("127.0.0.1:%1:%2:%3:%4\n")
                                              .arg(server->port())
                                              .arg(database, role, escaped)
                                              .toUtf8()));
  ASSERT_TRUE(QFile::setPermissions(passFile, QFile::ReadOwner | QFile::WriteOwner));
  const QString serviceFile = dir.filePath(QStringLiteral("pg_service.conf"));
  ASSERT_TRUE(Q6Test::writeFile(serviceFile, QStringLiteral("[fleet]\nhost=127.0.0.1\nport=%1\n"
                                                            "dbname=%2\nuser=%3\npassword=%4\n")
                                                 .arg(server->port())
                                                 .arg(database, role, secret)
                                                 .toUtf8()));
  const QString bare = server->tcpUri(database, role);
  const QString nowhere = dir.filePath(QStringLiteral("none"));
  const struct {
    const char* name;
    QString location;
    const char* variable;  // set to `value` for the row
    QString value;
    const char* refused;  // part of the refusal; null: it opens
  } rows[] = {
      {"in the URI", server->tcpUri(database, role, secret), "PGPASSFILE", nowhere, nullptr},
      {"as ?password=", bare + QStringLiteral("?password=") + encoded, "PGPASSFILE", nowhere,
       nullptr},
      {"from PGPASSWORD", bare, "PGPASSWORD", secret, nullptr},
      {"from the password file", bare, "PGPASSFILE", passFile, nullptr},
      {"from the service file", QStringLiteral("postgresql://?service=fleet"), "PGSERVICEFILE",
       serviceFile, nullptr},
      {"a wrong one in the URI", server->tcpUri(database, role, secret + u'x'), "PGPASSFILE",
       nowhere, "password authentication failed"},
      {"in the URI, a database that is not there",
       server->tcpUri(database + QStringLiteral("_none"), role, secret), "PGPASSFILE", nowhere,
       "does not exist"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Q6Test::ScopedEnv env(row.variable, row.value.toUtf8());
    const auto shows = [&](const QString& text) {
      return text.contains(secret) || text.contains(encoded) ||
             text.contains(QStringLiteral("s3cr"));
    };
    auto opened = PrinterRecord::open(
        row.location, row.refused ? Q6::RecordAccess::Read : Q6::RecordAccess::Write);
    if (row.refused) {
      // Written to, the entries wait in the outbox; the refusal says why, as a read's does.
      auto writing = PrinterRecord::open(row.location);
      ASSERT_TRUE(writing.ok()) << writing.error().toStdString();
      ASSERT_TRUE((*writing)->away().has_value());
      EXPECT_EQ((*writing)->away()->reason, opened.refusal().reason);
      EXPECT_FALSE(shows((*writing)->outbox()));
      ASSERT_FALSE(opened.ok());
      EXPECT_TRUE(opened.error().contains(QLatin1String(row.refused)))
          << opened.error().toStdString();
      EXPECT_FALSE(opened.refusal().unreachable);
      EXPECT_EQ(opened.refusal().location, Q6::maskedRecordLocation(row.location));
      EXPECT_FALSE(shows(opened.error())) << opened.error().toStdString();
      continue;
    }
    ASSERT_TRUE(opened.ok()) << opened.error().toStdString();
    PrinterRecord& record = **opened;
    EXPECT_FALSE(shows(record.path())) << record.path().toStdString();
    EXPECT_EQ(record.path(), Q6::maskedRecordLocation(row.location));
    auto ids = record.begin({entryOn(QStringLiteral("queue:kitchen"))});
    ASSERT_TRUE(ids.ok()) << ids.error().toStdString();
    auto faulty = record.begin({entryOn(QString())});
    ASSERT_FALSE(faulty.ok());
    EXPECT_FALSE(shows(faulty.error())) << faulty.error().toStdString();
    EXPECT_TRUE(faulty.error().contains(record.path()));
    auto history = record.history(QStringLiteral("queue:kitchen"), 0);
    ASSERT_TRUE(history.ok()) << history.error().toStdString();
    for (const RecordEntry& e : *history) {
      for (const QString& field :
           {e.user, e.host, e.program, e.printer, e.model, e.action, e.reason}) {
        EXPECT_FALSE(shows(field)) << field.toStdString();
      }
    }
  }
  const QString entries = server->run(
      database, QStringLiteral("SELECT count(*) FROM q6config_entries WHERE "
                               "concat_ws(' ', \"user\", host, program, printer, action) "
                               "LIKE '%s3cr%'"));
  EXPECT_EQ(entries, QStringLiteral("0"));
}

// A role that may only read and write the entries, no DDL, works once the schema's owner has made
// it and given the GRANTs the docs list; before that it is refused, or reads nothing, and the
// database is left as it was.
TEST(PrinterRecordServer, ARoleWithoutDdlWorksOnceTheSchemaIsThere) {
  Q6TEST_SERVER_OR_SKIP(server);
  const QString database = newDatabase(*server);
  const QString role = QStringLiteral("writer_%1").arg(::getpid());
  ASSERT_EQ(
      server->run(QStringLiteral("postgres"), QStringLiteral("CREATE ROLE %1 LOGIN").arg(role)),
      QString());
  const QString asWriter = server->socketUri(database, role);
  const QString printer = QStringLiteral("tcp://10.0.0.7:9100");
  const auto relations = [&] {
    return server->run(database, QStringLiteral("SELECT count(*) FROM pg_class WHERE "
                                                "relnamespace = 'public'::regnamespace"));
  };
  const auto ask = [&](const QString& sql) {
    return Q6Test::askRecordDatabase(Q6Test::RecordEngine::Postgres, asWriter, sql);
  };
  {
    auto reading = PrinterRecord::open(asWriter, Q6::RecordAccess::Read);
    ASSERT_TRUE(reading.ok()) << reading.error().toStdString();
    auto history = (*reading)->history(printer, 0);
    ASSERT_TRUE(history.ok()) << history.error().toStdString();
    EXPECT_TRUE(history->empty());
    auto states = (*reading)->states({printer});
    ASSERT_TRUE(states.ok()) << states.error().toStdString();
    EXPECT_EQ(states->at(0).base, Q6::SettingState{});
    auto begun = (*reading)->begin({entryOn(printer)});
    ASSERT_FALSE(begun.ok());
    EXPECT_EQ(begun.refusal().reason, QStringLiteral("it was opened for reading only"));
    EXPECT_FALSE((*reading)->hold({printer}, QStringLiteral("ana@till-3"), 0).ok());

    auto writing = PrinterRecord::open(asWriter);
    ASSERT_FALSE(writing.ok());
    EXPECT_EQ(writing.refusal().doing, QStringLiteral("be brought up to date"));
    EXPECT_TRUE(writing.refusal().reason.contains(QStringLiteral("permission denied")))
        << writing.error().toStdString();
    EXPECT_FALSE(writing.refusal().unreachable);
    EXPECT_EQ(relations(), QStringLiteral("0"));
  }

  ASSERT_TRUE(PrinterRecord::open(server->socketUri(database)).ok());
  EXPECT_NE(ask(Q6::postgresRecordCheck()), QStringLiteral("t"));
  for (const QString& grant : Q6::postgresRecordGrants(role)) {
    ASSERT_EQ(server->run(database, grant), QString()) << grant.toStdString();
  }
  EXPECT_EQ(ask(Q6::postgresRecordCheck()), QStringLiteral("t"));
  EXPECT_TRUE(ask(QStringLiteral("CREATE TABLE q6config_more (id bigint)"))
                  .contains(QStringLiteral("permission denied")));

  auto opened = PrinterRecord::open(asWriter);
  ASSERT_TRUE(opened.ok()) << opened.error().toStdString();
  PrinterRecord& record = **opened;
  auto ids = record.begin({entryOn(printer), entryOn(printer)});
  ASSERT_TRUE(ids.ok()) << ids.error().toStdString();
  ASSERT_EQ(ids->size(), 2u);
  EXPECT_TRUE(record.complete({{ids->at(0), Q6::RecordOutcome::Delivered, 11, QString()}}).ok());
  auto states = record.states({printer});
  ASSERT_TRUE(states.ok()) << states.error().toStdString();
  EXPECT_EQ(states->at(0).of(QStringLiteral("density")).status, Q6::SettingStatus::Unknown);
  EXPECT_EQ(states->at(0).of(QStringLiteral("density")).entry, ids->at(1));
  auto held = record.hold({printer}, QStringLiteral("ana@till-3"), 0);
  ASSERT_TRUE(held.ok()) << held.error().toStdString();
  EXPECT_TRUE(held->front().held);
  EXPECT_TRUE(record.release({printer}).ok());
  EXPECT_EQ(ask(QStringLiteral("SELECT count(*) FROM q6config_entries")), QStringLiteral("2"));
}

// A server that does not answer is told apart from one that says no: the caller may keep what it
// meant to write for later only in the first case. A session the server ends is unreachable for
// the call that finds it gone, and the next call connects again.
TEST(PrinterRecordServer, AServerThatCannotBeReachedIsToldApart) {
  Q6TEST_SERVER_OR_SKIP(server);
  const QString database = newDatabase(*server);
  const Q6Test::ClosedPort closed;
  const QTemporaryDir noServer;
  const struct {
    const char* name;
    QString location;
    bool unreachable;
    const char* reason;
  } rows[] = {
      {"a port nobody listens on",
       QStringLiteral("postgresql://q6test@127.0.0.1:%1/q6").arg(closed.port()), true,
       "Connection refused"},
      {"a socket folder without a server",
       QStringLiteral("postgresql:///q6?host=%1&port=5432").arg(noServer.path()), true,
       "No such file or directory"},
      {"a database that is not there", server->socketUri(database + QStringLiteral("_none")), false,
       "does not exist"},
      {"a role that is not there", server->socketUri(database, QStringLiteral("nobody_here")),
       false, "does not exist"},
      {"a URI libpq cannot read", QStringLiteral("postgresql://ana:se%zzret@127.0.0.1/q6"), false,
       "percent"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto opened = PrinterRecord::open(row.location, Q6::RecordAccess::Read);
    ASSERT_FALSE(opened.ok());
    // For writing, every one of them keeps the entries in the outbox, saying why.
    auto writing = PrinterRecord::open(row.location);
    ASSERT_TRUE(writing.ok()) << writing.error().toStdString();
    ASSERT_TRUE((*writing)->away().has_value());
    EXPECT_EQ((*writing)->away()->unreachable, row.unreachable);
    EXPECT_EQ((*writing)->path(), Q6::maskedRecordLocation(row.location));
    EXPECT_EQ(opened.refusal().unreachable, row.unreachable) << opened.error().toStdString();
    EXPECT_TRUE(opened.refusal().reason.contains(QLatin1String(row.reason)))
        << opened.error().toStdString();
    EXPECT_EQ(opened.refusal().location, Q6::maskedRecordLocation(row.location));
    EXPECT_FALSE(opened.error().contains(QStringLiteral("zzret")));
  }

  const QString printer = QStringLiteral("queue:kitchen");
  const QString sessions = QStringLiteral(
                               "SELECT count(*) FROM pg_stat_activity WHERE datname = '%1' AND "
                               "application_name = 'q6config'")
                               .arg(database);
  {
    auto writing = PrinterRecord::open(server->socketUri(database));
    ASSERT_TRUE(writing.ok()) << writing.error().toStdString();
    ASSERT_TRUE((*writing)->begin({entryOn(printer)}).ok());
  }
  // A record opened for writing stays away once its server is lost (OutboxRecord's tables); a
  // reader connects again.
  auto opened = PrinterRecord::open(server->socketUri(database), Q6::RecordAccess::Read);
  ASSERT_TRUE(opened.ok()) << opened.error().toStdString();
  PrinterRecord& record = **opened;
  QDeadlineTimer one(60000);
  while (server->run(QStringLiteral("postgres"), sessions) != QStringLiteral("1") &&
         !one.hasExpired()) {
    QThread::msleep(20);
  }
  ASSERT_EQ(server->run(QStringLiteral("postgres"), sessions), QStringLiteral("1"));
  server->run(QStringLiteral("postgres"),
              QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE "
                             "datname = '%1' AND application_name = 'q6config'")
                  .arg(database));
  QDeadlineTimer gone(60000);
  while (server->run(QStringLiteral("postgres"), sessions) != QStringLiteral("0") &&
         !gone.hasExpired()) {
    QThread::msleep(20);
  }
  auto lost = record.history(printer, 0);
  ASSERT_FALSE(lost.ok());
  EXPECT_TRUE(lost.refusal().unreachable) << lost.error().toStdString();
  auto again = record.history(printer, 0);
  ASSERT_TRUE(again.ok()) << again.error().toStdString();
  EXPECT_EQ(again->size(), 1u);
}

}  // namespace

/*
 * Declares the service's tables and indexes as one batch of SQL that can run again on a database
 * that already has them. Seeded content, accounts, outgoing mail and visit counts share this
 * database but live in separate tables. The seeding code empties and refills the content tables
 * and keeps its version mark in `meta`, while the other groups hold data that no seed can bring
 * back. The tables must therefore exist before seeding starts, since that begins with a query on
 * `meta`.
 */
#include "schema.h"

namespace quillarc::service {

// Each statement carries IF NOT EXISTS, so a second call leaves existing tables and their rows as
// they are. The same clause means that an edited column list has no effect on a table that already
// exists: a new column here reaches new databases only, and an older one needs its own ALTER TABLE
// or a rebuild.
void createSchema(Connection& db) {
  // Tables that others reference come before the tables that point at them, and the seeding code
  // deletes in the reverse direction. Composite primary keys carry rules of their own: a technique
  // is prescribed once per problem, a name belongs once to a theme, and a page has one `visit` row
  // per day whose `count` grows. `technique_link` holds a pair once only because the seeding code
  // puts the smaller id in `a`; the key alone would accept both (3, 7) and (7, 3). It also has no
  // REFERENCES, so links may be written before their techniques.
  db.exec(R"sql(
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);

-- Content, replaced whenever the seed compiled into the program changes.
-- `doc` holds the record exactly as the API answers it; the other columns
-- are what the queries filter and sort on.
CREATE TABLE IF NOT EXISTS family (
  name TEXT PRIMARY KEY, color TEXT NOT NULL, position INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS category (
  id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, family TEXT NOT NULL REFERENCES family(name),
  position INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS technique (
  id INTEGER PRIMARY KEY, doc TEXT NOT NULL, name TEXT NOT NULL, number TEXT NOT NULL,
  category_id INTEGER NOT NULL REFERENCES category(id), stage TEXT NOT NULL, tier TEXT NOT NULL,
  pacing TEXT NOT NULL, load TEXT NOT NULL, suspense INTEGER NOT NULL, empathy INTEGER NOT NULL,
  logic INTEGER NOT NULL, lens_color TEXT NOT NULL, name_lc TEXT NOT NULL, search_text TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS technique_stage ON technique(stage, tier);
CREATE INDEX IF NOT EXISTS technique_category ON technique(category_id);
CREATE TABLE IF NOT EXISTS technique_link (a INTEGER NOT NULL, b INTEGER NOT NULL, PRIMARY KEY (a, b));

CREATE TABLE IF NOT EXISTS psych_area (
  slug TEXT PRIMARY KEY, label TEXT NOT NULL, color TEXT NOT NULL, position INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS psych_lens (
  name TEXT PRIMARY KEY, area TEXT NOT NULL REFERENCES psych_area(slug), color TEXT NOT NULL,
  position INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS psych_card (
  id INTEGER PRIMARY KEY, doc TEXT NOT NULL, area TEXT NOT NULL, lens TEXT NOT NULL REFERENCES psych_lens(name),
  level TEXT NOT NULL, position INTEGER NOT NULL, search_text TEXT NOT NULL);

CREATE TABLE IF NOT EXISTS clinic_problem (
  id INTEGER PRIMARY KEY, slug TEXT NOT NULL UNIQUE, title TEXT NOT NULL, description TEXT NOT NULL,
  group_name TEXT NOT NULL, group_order INTEGER NOT NULL, position INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS clinic_prescription (
  problem_id INTEGER NOT NULL REFERENCES clinic_problem(id), technique_id INTEGER NOT NULL REFERENCES technique(id),
  position INTEGER NOT NULL, PRIMARY KEY (problem_id, technique_id));

CREATE TABLE IF NOT EXISTS name (
  id INTEGER PRIMARY KEY, gender TEXT NOT NULL, name TEXT NOT NULL, origin TEXT NOT NULL, meaning TEXT NOT NULL,
  letter TEXT NOT NULL, search_text TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS name_letter ON name(gender, letter);
CREATE TABLE IF NOT EXISTS name_theme (
  slug TEXT PRIMARY KEY, gender TEXT NOT NULL, display_name TEXT NOT NULL, position INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS name_theme_member (
  theme TEXT NOT NULL REFERENCES name_theme(slug), name_id INTEGER NOT NULL REFERENCES name(id),
  PRIMARY KEY (theme, name_id));

CREATE TABLE IF NOT EXISTS help_article (
  id TEXT PRIMARY KEY, section_id TEXT NOT NULL, section_label TEXT NOT NULL, section_position INTEGER NOT NULL,
  label TEXT NOT NULL, html TEXT NOT NULL, position INTEGER NOT NULL);

-- Accounts. Passwords are argon2id hashes; session and e-mail tokens are
-- stored only as their BLAKE2b hashes.
CREATE TABLE IF NOT EXISTS user (
  id INTEGER PRIMARY KEY, email TEXT NOT NULL UNIQUE, name TEXT NOT NULL DEFAULT '',
  password_hash TEXT NOT NULL, verified INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS session (
  token_hash TEXT PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES user(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL, expires_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS session_user ON session(user_id);
CREATE TABLE IF NOT EXISTS email_token (
  token_hash TEXT PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES user(id) ON DELETE CASCADE,
  purpose TEXT NOT NULL CHECK (purpose IN ('verify', 'reset')), expires_at INTEGER NOT NULL,
  used INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS email_token_user ON email_token(user_id);

-- Mail the service would send; read with `quillarc-service --outbox`.
CREATE TABLE IF NOT EXISTS outbox (
  id INTEGER PRIMARY KEY, recipient TEXT NOT NULL, subject TEXT NOT NULL, body TEXT NOT NULL,
  created_at INTEGER NOT NULL);

CREATE TABLE IF NOT EXISTS visit (
  page TEXT NOT NULL, day TEXT NOT NULL, count INTEGER NOT NULL, PRIMARY KEY (page, day));
)sql");
}

}  // namespace quillarc::service

/*
 * Checks how a request path becomes an embedded file: the path is percent-decoded, tried against
 * the table in several forms, and answered with the root document if nothing fits. The first tests
 * go through resolve_asset as a whole; the later ones take the exact key lookup, the decoder, the
 * content types and the perfect hash on their own. TestTable turns a plain map into the table
 * under test.
 */
#include <gtest/gtest.h>

#include "test_table.h"

namespace {

// Keys start with a slash and hold the decoded form, with a real space and the UTF-8 bytes of é.
// Each body is distinct, so a body alone tells which file was served.
const std::map<std::string, std::string> kFiles = {
    {"/index.html", "root"},
    {"/planner/index.html", "planner"},
    {"/planner/dashboard/index.html", "dashboard"},
    {"/quillarc/structure/index.html", "structure"},
    {"/dictionaries/en_US.dic", "3\nhello\nworld\n"},
    {"/help/my page.webp", "picture"},
    {"/about.html", "about"},
    {"/assets/app-1a2b.js", "console.log(1)"},
    {"/assets/app.css", "body{}"},
    {"/fonts/inter.woff2", "font"},
    {"/caf\xC3\xA9.txt", "accented"},
};

struct Case {
  std::string request;
  std::string body;
  std::string type;
};

// A path may name a file directly, lack its ".html", or stand for a directory's index.html; a
// missing leading slash is tolerated. One trailing slash is dropped but not two, so "/planner//"
// ends at the root. The byte in "/caf%E9.txt" is not valid UTF-8, so it matches no key, and the
// type is then text/html: it follows the file served, not the path asked for.
TEST(AssetRule, AnswersByTheLookupOrder) {
  TestTable files(kFiles);
  const Case cases[] = {
      {"/", "root", "text/html"},
      {"", "root", "text/html"},
      {"/index.html", "root", "text/html"},
      {"/planner", "planner", "text/html"},
      {"/planner/", "planner", "text/html"},
      {"/planner/dashboard", "dashboard", "text/html"},
      {"/quillarc/structure", "structure", "text/html"},
      {"/about", "about", "text/html"},
      {"planner", "planner", "text/html"},
      {"/dictionaries/en_US.dic", "3\nhello\nworld\n", "text/plain"},
      {"/help/my%20page.webp", "picture", "image/webp"},
      {"/caf%C3%A9.txt", "accented", "text/plain"},
      {"/assets/app-1a2b.js", "console.log(1)", "text/javascript"},
      {"/assets/app.css", "body{}", "text/css"},
      {"/fonts/inter.woff2", "font", "font/woff2"},
      // Anything that matches no file is the root document, which routes on.
      {"/no/such/page", "root", "text/html"},
      {"/planner//", "root", "text/html"},
      {"/caf%E9.txt", "root", "text/html"},
      {"/%", "root", "text/html"},
  };
  for (const auto& c : cases) {
    auto answer = shell::resolve_asset(files.table(), c.request);
    ASSERT_TRUE(answer) << c.request;
    EXPECT_EQ(answer->body, c.body) << c.request;
    EXPECT_EQ(answer->content_type, c.type) << c.request;
  }
}

TEST(AssetRule, WithoutARootDocumentNothingIsFoundForUnknownPaths) {
  TestTable files(std::map<std::string, std::string>{{"/planner/index.html", "planner"}});
  EXPECT_FALSE(shell::resolve_asset(files.table(), "/elsewhere"));
  EXPECT_FALSE(shell::resolve_asset(files.table(), "/"));
  EXPECT_TRUE(shell::resolve_asset(files.table(), "/planner"));
  // A table with no keys must still answer a lookup with nothing.
  TestTable empty(std::map<std::string, std::string>{});
  EXPECT_FALSE(shell::resolve_asset(empty.table(), "/"));
}

// Each miss is a near neighbour of a real key: cut short, with a trailing space, without the
// slash, in capitals, or one letter longer. The forgiving forms belong to resolve_asset, not to
// the table.
TEST(AssetTable, GetMatchesWholeKeysOnly) {
  TestTable files(kFiles);
  auto table = files.table();
  for (const auto& [key, content] : kFiles) EXPECT_TRUE(table.get(key)) << key;
  for (const char* miss : {"/index.htm", "/index.html ", "index.html", "/INDEX.HTML", "/planner/index.htmlx"})
    EXPECT_FALSE(table.get(miss)) << miss;
}

// Hex digits may be in either case. Each invalid byte becomes U+FFFD (EF BF BD), so %C0%AF gives
// two of them and never a slash. Escapes that are not hex, or are cut off, stay as literal text.
TEST(PercentDecode, ReplacesInvalidUtf8) {
  EXPECT_EQ(shell::percent_decode("/a%20b"), "/a b");
  EXPECT_EQ(shell::percent_decode("/%e2%82%ac"), "/\xE2\x82\xAC");
  EXPECT_EQ(shell::percent_decode("/%FF"), "/\xEF\xBF\xBD");
  EXPECT_EQ(shell::percent_decode("/%C0%AF"), "/\xEF\xBF\xBD\xEF\xBF\xBD");  // overlong "/"
  EXPECT_EQ(shell::percent_decode("/%zz%4"), "/%zz%4");
}

// The extension is compared without regard to case and taken from the last path segment, so the
// dot in "/v1.2/noext" does not count. Unknown extensions fall back to application/octet-stream.
TEST(ContentType, ByExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"/a.html", "text/html"},      {"/a.JS", "text/javascript"}, {"/a.json", "application/json"},
      {"/r/index.txt", "text/plain"}, {"/i.png", "image/png"},     {"/i.jpeg", "image/jpeg"},
      {"/i.svg", "image/svg+xml"},   {"/favicon.ico", "image/x-icon"}, {"/.DS_Store", "application/octet-stream"},
      {"/v1.2/noext", "application/octet-stream"},
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(shell::content_type_for(path), type) << path;
}

TEST(PerfectHash, GivesEveryKeyItsOwnSlot) {
  std::vector<std::string> keys;
  for (int i = 0; i < 2000; ++i) keys.push_back("/help/picture-" + std::to_string(i) + ".webp");
  // The views point into keys, so they are made after the last push_back; growing the vector
  // afterwards could leave them dangling.
  std::vector<std::string_view> views(keys.begin(), keys.end());
  shell::PerfectHash hash = shell::build_perfect_hash(views);
  ASSERT_EQ(hash.order.size(), keys.size());
  // order[slot] is the index of the key placed in that slot, and hashing that key must lead back
  // to the same slot. As a key hashes to one slot, no two slots can share a key, so 2000 matches
  // prove that all 2000 keys are placed.
  for (uint32_t slot = 0; slot < hash.order.size(); ++slot)
    EXPECT_EQ(shell::slot_of(keys[hash.order[slot]], hash.seed, hash.displacements, 2000), slot);
}

}  // namespace

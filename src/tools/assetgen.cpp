// Generates the embedded asset table from the built interface: every file
// Brotli-compressed on its own into one blob (embedded with .incbin), a
// perfect-hash table of paths built now, and the SHA-256 hashes of the scripts.
//
// Usage: assetgen OUT_DIR ROOT_DIR...
// A file ROOT_DIR/a/b.png is served as "/a/b.png"; two roots may not both
// have the same path.

#include <brotli/encode.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "shell/core/perfect_hash.h"

namespace fs = std::filesystem;

namespace {

struct Asset {
  std::string key;
  fs::path source;
  std::string compressed;
  std::string script_hash;  // empty unless a script
};

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int brotli_mode(const std::string& key) {
  auto ends = [&](const char* e) { return key.ends_with(e); };
  if (ends(".woff2")) return BROTLI_MODE_FONT;
  if (ends(".png") || ends(".jpg") || ends(".jpeg") || ends(".webp") || ends(".ico")) return BROTLI_MODE_GENERIC;
  return BROTLI_MODE_TEXT;
}

std::string compress(const std::string& data, int mode) {
  size_t out_size = BrotliEncoderMaxCompressedSize(data.size());
  if (out_size == 0) out_size = data.size() + 1024;
  std::string out(out_size, '\0');
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, static_cast<BrotliEncoderMode>(mode),
                             data.size(), reinterpret_cast<const uint8_t*>(data.data()), &out_size,
                             reinterpret_cast<uint8_t*>(out.data())))
    throw std::runtime_error("brotli compression failed");
  out.resize(out_size);
  return out;
}

std::string sha256_source(const std::string& data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(data.data(), data.size(), digest, &len, EVP_sha256(), nullptr);
  std::string b64(4 * ((len + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()), digest, static_cast<int>(len));
  b64.resize(static_cast<size_t>(n));
  return "'sha256-" + b64 + "'";
}

bool is_script(const std::string& key) { return key.ends_with(".js") || key.ends_with(".mjs"); }

// A C++ string literal holding exactly these bytes.
std::string literal(const std::string& s) {
  std::string out = "std::string_view(\"";
  for (unsigned char c : s) {
    if (std::isalnum(c) || std::strchr("/._-~+@ ", c)) {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    }
  }
  out += "\", " + std::to_string(s.size()) + ")";
  return out;
}

void write_if_changed(const fs::path& p, const std::string& text) {
  if (fs::exists(p) && read_file(p) == text) return;
  std::ofstream(p, std::ios::binary) << text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: assetgen OUT_DIR ROOT_DIR...\n";
    return 2;
  }
  try {
    fs::path out_dir = argv[1];
    fs::create_directories(out_dir);

    std::map<std::string, fs::path> files;
    for (int i = 2; i < argc; ++i) {
      fs::path root = argv[i];
      if (!fs::is_directory(root)) throw std::runtime_error("not a folder: " + root.string());
      for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::string key = "/" + fs::relative(e.path(), root).generic_string();
        if (!files.emplace(key, e.path()).second) throw std::runtime_error("two files for " + key);
      }
    }

    std::vector<Asset> assets;
    for (auto& [key, path] : files) assets.push_back({key, path, {}, {}});
    std::vector<std::future<void>> work;
    for (auto& a : assets) {
      work.push_back(std::async(std::launch::async, [&a] {
        std::string data = read_file(a.source);
        a.compressed = compress(data, brotli_mode(a.key));
        if (is_script(a.key)) a.script_hash = sha256_source(data);
      }));
    }
    for (auto& w : work) w.get();

    std::vector<std::string_view> keys;
    for (const auto& a : assets) keys.push_back(a.key);
    shell::PerfectHash phf = shell::build_perfect_hash(keys);

    std::string blob;
    std::ostringstream entries;
    for (uint32_t slot = 0; slot < phf.order.size(); ++slot) {
      const Asset& a = assets[phf.order[slot]];
      entries << "    {" << literal(a.key) << ", " << blob.size() << "u, " << a.compressed.size() << "u},\n";
      blob += a.compressed;
    }
    std::ostringstream disps;
    for (const auto& d : phf.displacements) disps << "    {" << d.d1 << "u, " << d.d2 << "u},\n";
    std::ostringstream hashes;
    for (const auto& a : assets)
      if (!a.script_hash.empty()) hashes << "      \"" << a.script_hash << "\",\n";

    std::ostringstream cpp;
    cpp << "// Generated by assetgen from the built interface; do not edit.\n"
        << "#include \"lib/embedded_assets.h\"\n\n"
        << "extern \"C\" const uint8_t quillarc_asset_blob[];\n\n"
        << "namespace quillarc {\nnamespace {\n"
        << "const shell::Displacement kDisplacements[] = {\n" << disps.str() << "};\n"
        << "const shell::AssetEntry kEntries[] = {\n" << entries.str();
    if (assets.empty()) cpp << "    {std::string_view(), 0u, 0u},\n";
    cpp << "};\n}  // namespace\n\n"
        << "shell::AssetTable embedded_asset_table() {\n"
        << "  return shell::AssetTable{" << phf.seed << "ull, kDisplacements, std::span(kEntries, "
        << assets.size() << "), std::span(quillarc_asset_blob, " << blob.size() << ")};\n}\n\n"
        << "std::vector<std::string> embedded_script_hashes() {\n  return {\n" << hashes.str() << "  };\n}\n\n"
        << "}  // namespace quillarc\n";

    fs::path bin = fs::absolute(out_dir / "assets.bin");
    if (!fs::exists(bin) || read_file(bin) != blob) std::ofstream(bin, std::ios::binary) << blob;
    write_if_changed(out_dir / "assets_table.cpp", cpp.str());
    write_if_changed(out_dir / "assets_blob.S",
                     "    .section .rodata\n    .balign 16\n    .global quillarc_asset_blob\n"
                     "quillarc_asset_blob:\n    .incbin \"" + bin.string() + "\"\n    .byte 0\n"
                     "    .section .note.GNU-stack,\"\",@progbits\n");
    std::cout << "assetgen: " << assets.size() << " files, " << blob.size() << " bytes compressed\n";
  } catch (const std::exception& e) {
    std::cerr << "assetgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

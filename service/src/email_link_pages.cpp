// The pages the mailed links open in any browser: /verify-email verifies the
// address and /reset-password sets a new password through a plain form, both
// with the same operations as the JSON endpoints. They run no script and load
// nothing; their one style sheet is inline, allowed by its hash alone.
#include <sodium.h>

#include <string>
#include <string_view>

#include "accounts.h"
#include "http_util.h"
#include "request_body.h"
#include "service.h"

namespace quillarc::service {

namespace {

// The hash in contentPolicy() covers exactly these bytes, and sendPage puts them between the style
// tags with nothing added: one extra space or newline there would make browsers refuse the sheet.
// The hash does not cover style attributes, so markup has to be styled through the elements and
// classes named here.
constexpr std::string_view kStyle =
    "body{margin:0;min-height:100vh;display:flex;align-items:center;justify-content:center;"
    "background:#dce0e8;color:#1a1a2e;font:16px/1.5 system-ui,sans-serif}"
    "main{box-sizing:border-box;width:calc(100% - 2rem);max-width:28rem;padding:2rem;background:#fff;"
    "border:1px solid #c9cdd5;border-radius:12px;box-shadow:0 8px 24px rgba(44,62,80,.12)}"
    ".brand{margin:0 0 1rem;color:#2c3e50;font-size:.8rem;font-weight:700;letter-spacing:.14em;"
    "text-transform:uppercase}"
    ".mark{margin:0;font-size:2.5rem;line-height:1}"
    "h1{margin:.5rem 0;color:#2c3e50;font-size:1.5rem}"
    "p{margin:.5rem 0}"
    "label{display:block;margin-top:1rem;font-weight:600}"
    "input{box-sizing:border-box;width:100%;margin-top:.25rem;padding:.6rem .75rem;font:inherit;"
    "border:1px solid #c9cdd5;border-radius:8px}"
    "input:focus{outline:2px solid #5b6abf;outline-offset:1px}"
    ".hint{margin:.25rem 0 0;color:#718096;font-size:.85rem}"
    ".error{color:#c53030;font-weight:600}"
    "button{width:100%;margin-top:1.5rem;padding:.7rem;font:inherit;font-weight:600;color:#fff;"
    "background:#2c3e50;border:0;border-radius:8px;cursor:pointer}"
    "button:hover{background:#34495e}";

// The page's policy: its inline style by hash, a form that may post only
// back here, and nothing else (no script, no other source, no framing).
const std::string& contentPolicy() {
  // Computed for the first page sent and reused afterwards; the language runs this initializer
  // once even when several request threads arrive together.
  static const std::string policy = [] {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(kStyle.data()), kStyle.size());
    // The length macro counts the terminating zero that the concatenation below relies on: 32
    // digest bytes give 44 characters, so 45 in all. Policy hashes are written in standard, padded
    // base64.
    char hash[sodium_base64_ENCODED_LEN(sizeof digest, sodium_base64_VARIANT_ORIGINAL)];
    sodium_bin2base64(hash, sizeof hash, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
    return std::string("default-src 'none'; style-src 'sha256-") + hash +
           "'; form-action 'self'; base-uri 'none'; frame-ancestors 'none'";
  }();
  return policy;
}

// Makes text fit for element content and for quoted attribute values, which is why both kinds of
// quote are replaced. Each input character is looked at once, so the ampersands it writes are not
// escaped again: a<b&c becomes a&lt;b&amp;c. Escaping a text twice would show the entities to the
// reader.
std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// A page of the given title; `content` is markup whose echoed texts are
// already escaped.
void sendPage(httplib::Response& res, int status, std::string_view title, std::string_view content) {
  res.status = status;
  res.set_header("Content-Security-Policy", contentPolicy());
  res.set_header("X-Content-Type-Options", "nosniff");
  // The answer is the result of using a one-time link: never kept.
  res.set_header("Cache-Control", "no-store");
  std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                     "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>";
  // The title is escaped here, so callers pass it as plain text, unlike the content.
  html += escaped(title);
  html += " — Quillarc</title><style>";
  html += kStyle;
  html += "</style></head><body><main><p class=\"brand\">Quillarc</p>";
  html += content;
  html += "</main></body></html>\n";
  res.set_content(html, "text/html; charset=utf-8");
}

// Builds the content for sendPage from plain texts, which it escapes itself. The mark alone goes
// in as it stands, so it must be a fixed symbol and not request data; it is hidden from screen
// readers because the heading says the same. An empty `next` leaves out the last paragraph.
std::string outcome(std::string_view mark, std::string_view heading, std::string_view text,
                    std::string_view next = {}) {
  std::string content = "<p class=\"mark\" aria-hidden=\"true\">" + std::string(mark) + "</p><h1>" +
                        escaped(heading) + "</h1><p>" + escaped(text) + "</p>";
  if (!next.empty()) content += "<p>" + escaped(next) + "</p>";
  return content;
}

// Opening the link does the verification itself, with no form in between. A refusal leaves through
// one of the two returns in the catch block, so the success page is reached only when
// verifyEmailToken returned without throwing. Exceptions other than ApiError pass on to the
// caller.
void verifyEmailPage(Service& service, const httplib::Request& req, httplib::Response& res) {
  try {
    verifyEmailToken(service, emailLinkToken(req));
  } catch (const ApiError& refusal) {
    if (refusal.code == "TOKEN_EXPIRED")
      return sendPage(res, 400, "Link expired",
                      outcome("⏰", "Link expired", refusal.what(),
                              "To get a new one, open Quillarc and register again with the same email address "
                              "and password: a new link is sent at once."));
    return sendPage(res, 400, "Invalid link",
                    outcome("❌", "Invalid link", refusal.what(),
                            "If you have verified your address already, you can sign in to Quillarc."));
  }
  sendPage(res, 200, "Email verified",
           outcome("✅", "Email verified!", "Your account is now active.", "You can now sign in to Quillarc."));
}

// A reset link that cannot be used, and how to get a new one.
void sendResetRefusal(httplib::Response& res, const ApiError& refusal) {
  bool expired = refusal.code == "TOKEN_EXPIRED";
  sendPage(res, 400, expired ? "Link expired" : "Invalid link",
           outcome(expired ? "⏰" : "❌", expired ? "Link expired" : "Invalid link", refusal.what(),
                   "To get a new one, choose “Forgot password?” on the sign-in page of Quillarc."));
}

// Shows the form for the first time or again after a rejected password, then with a status and an
// error. The token travels in a hidden field because the form's action carries no query; without
// it the submit could not tell which link was used. The passwords are not echoed, so both are
// typed again.
void sendResetForm(httplib::Response& res, int status, const std::string& token, std::string_view error = {}) {
  std::string content =
      "<h1>Set a new password</h1><p>Choose a strong password for your account.</p>"
      "<form method=\"post\" action=\"/reset-password\">"
      "<input type=\"hidden\" name=\"token\" value=\"" +
      escaped(token) +
      "\">"
      "<label for=\"password\">New password</label>"
      "<input id=\"password\" name=\"password\" type=\"password\" autocomplete=\"new-password\" required "
      "minlength=\"10\" autofocus aria-describedby=\"password-hint\">"
      "<p class=\"hint\" id=\"password-hint\">Minimum 10 characters</p>"
      "<label for=\"confirm\">Confirm new password</label>"
      "<input id=\"confirm\" name=\"confirm\" type=\"password\" autocomplete=\"new-password\" required>";
  if (!error.empty()) content += "<p class=\"error\" role=\"alert\">" + escaped(error) + "</p>";
  content += "<button type=\"submit\">Update password</button></form>";
  sendPage(res, status, "Set a new password", content);
}

// Checks the token before showing the form, so that a dead link is reported before a password is
// typed. The submit hands the token over again, since it arrives as a separate request.
void resetPasswordPage(Service& service, const httplib::Request& req, httplib::Response& res) {
  auto token = emailLinkToken(req);
  try {
    checkResetToken(service, token);
  } catch (const ApiError& refusal) {
    return sendResetRefusal(res, refusal);
  }
  sendResetForm(res, 200, token);
}

void resetPasswordSubmit(Service& service, const httplib::Request& req, httplib::Response& res) {
  // The library's own form decoding, as for a query: each field decoded once.
  httplib::Params fields;
  httplib::detail::parse_query_text(req.body, fields);
  auto field = [&fields](const char* name) {
    auto it = fields.find(name);
    // A missing field reads as empty text. Two missing passwords therefore count as equal below,
    // and it is left to resetPasswordWithToken to judge the empty one.
    return it == fields.end() ? std::string() : it->second;
  };
  auto token = field("token");
  auto password = field("password");
  // Compared before the token is used, so a typing mistake leaves the link as it was and the form
  // comes back with the same token.
  if (password != field("confirm")) return sendResetForm(res, 400, token, "Passwords do not match");
  try {
    resetPasswordWithToken(service, token, password);
  } catch (const ApiError& refusal) {
    // The code tells the two kinds of refusal apart: without one, the message is shown in the form
    // for another try; with one, the link itself is taken as unusable and no form is offered. A
    // new coded refusal would end on the link page.
    if (refusal.code.empty()) return sendResetForm(res, 400, token, refusal.what());
    return sendResetRefusal(res, refusal);
  }
  sendPage(res, 200, "Password updated",
           outcome("✓", "Password updated", "Your new password is set.", "You can now sign in to Quillarc."));
}

}  // namespace

// The form posts to the path it was served from, so both reset routes and the form's action
// attribute have to change together.
void addEmailLinkPages(httplib::Server& server, Service& service) {
  server.Get("/verify-email", bound(service, verifyEmailPage));
  server.Get("/reset-password", bound(service, resetPasswordPage));
  server.Post("/reset-password", withFormBody(bound(service, resetPasswordSubmit)));
}

}  // namespace quillarc::service

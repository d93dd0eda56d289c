// The bare engine the start-up benchmark compares the program with: a GTK 4
// window of the program's size with one WebKitGTK 6.0 web view showing one
// small page, nothing else. The page reports when its first text is painted
// (its first contentful paint, as a time since the epoch in milliseconds);
// the program prints "first-paint <ms>" and, with --quit, ends there, else it
// runs on (for its memory to be read) until it is ended. With --automation
// WebKitWebDriver may drive it, as it drives the program, so the two can be
// compared with the driver's own cost in both.
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kPage = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>Bare</title></head>
<body><p style="font: 26px sans-serif">Quillarc</p>
<script>
  new PerformanceObserver((list, observer) => {
    const paint = list.getEntries().find((entry) => entry.name === "first-contentful-paint");
    if (!paint) return;
    observer.disconnect();
    window.webkit.messageHandlers.bare.postMessage(performance.timeOrigin + paint.startTime);
  }).observe({ type: "paint", buffered: true });
</script></body></html>)";

bool quit_after_paint = false;
bool automation = false;
WebKitWebView* the_view = nullptr;

void on_paint(WebKitUserContentManager*, JSCValue* value, gpointer app) {
  std::printf("first-paint %.1f\n", jsc_value_to_double(value));
  std::fflush(stdout);
  if (quit_after_paint) g_application_quit(G_APPLICATION(app));
}

void on_activate(GtkApplication* app, gpointer) {
  GtkWidget* window = gtk_application_window_new(app);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler(content, "bare", nullptr);
  g_signal_connect(content, "script-message-received::bare", G_CALLBACK(on_paint), app);
  if (automation) {
    WebKitWebContext* context = webkit_web_context_get_default();
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* session, gpointer) {
                       g_signal_connect(session, "create-web-view",
                                        G_CALLBACK(+[](WebKitAutomationSession*, gpointer) { return the_view; }), nullptr);
                     }),
                     nullptr);
  }
  GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content,
                                            "is-controlled-by-automation", automation, nullptr));
  the_view = WEBKIT_WEB_VIEW(view);
  g_object_unref(content);
  gtk_window_set_child(GTK_WINDOW(window), view);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), kPage, "about:blank");
  gtk_window_present(GTK_WINDOW(window));
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quit") == 0) quit_after_paint = true;
    if (std::strcmp(argv[i], "--automation") == 0) automation = true;
  }
  GtkApplication* app = gtk_application_new("app.quillarc.bare", G_APPLICATION_NON_UNIQUE);
  g_signal_connect(app, "activate", G_CALLBACK(on_activate), nullptr);
  int status = g_application_run(G_APPLICATION(app), 1, argv);
  g_object_unref(app);
  return status;
}

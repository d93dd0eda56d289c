// The report styles (class prefix rh-), embedded in the overlay and in the
// print page. Tokens are custom properties so the dark theme and the forced
// light print palette swap them in one place.

const light = `--rh-bg:#eaebf6;--rh-card:#ffffff;--rh-accent:#365690;--rh-ink:#1f2433;--rh-muted:#6b7080;--rh-line:#d9dcea;--rh-chart:#f5f6fb;--rh-good:#16a34a;--rh-warn:#d97706;--rh-crit:#dc2626;--rh-info:#365690;--rh-amber:#f59e0b;`;
const dark = `--rh-bg:#17171c;--rh-card:#1e1e24;--rh-accent:#6ea0d8;--rh-ink:#e6e8ef;--rh-muted:#9a9fae;--rh-line:#2f2f39;--rh-chart:#15151a;--rh-good:#4ade80;--rh-warn:#fbbf24;--rh-crit:#f87171;--rh-info:#6ea0d8;--rh-amber:#fbbf24;`;

// Parts of the overlay that belong to the screen only.
const screenOnly = [
  ".rh-header",
  ".rh-rail",
  ".rh-footer",
  ".rh-help",
  ".rh-note",
  ".rh-link",
  ".rh-close",
  ".rh-back",
  ".rh-pill",
  ".rh-pdf",
  ".rh-scrim",
  ".rh-drawer",
];
const inPrintPage = (selectors: string[]) => selectors.map((s) => `.rh-print-page ${s}`).join(",");

export const reportStyles = `
.rh{${light}color:var(--rh-ink);font-family:Inter,system-ui,sans-serif;font-size:14px;line-height:1.45}
.rh.rh-theme-dark{${dark}}
.report-overlay{position:fixed;inset:0;z-index:1200;display:flex;flex-direction:column;background:var(--rh-bg)}
.rh button{font:inherit;color:inherit;background:none;border:0;cursor:pointer}
.rh-header{height:60px;flex-shrink:0;display:flex;align-items:center;gap:12px;padding:0 16px;background:var(--rh-card);border-bottom:1px solid var(--rh-line)}
.rh-back{padding:6px 10px;border-radius:8px;border:1px solid var(--rh-line)!important}
.rh-mark{width:28px;height:28px;border-radius:8px;background:var(--rh-accent);color:#fff;display:flex;align-items:center;justify-content:center;font-weight:700}
.rh-title{font-weight:700;font-size:16px}
.rh-subline{color:var(--rh-muted);font-size:12px}
.rh-header-end{margin-left:auto;display:flex;align-items:center;gap:12px}
.rh-pdf{padding:7px 12px;border-radius:8px;background:var(--rh-accent)!important;color:#fff!important;font-weight:600}
.rh-pdf:disabled{opacity:.45;cursor:default}
.rh-pill{display:flex;align-items:center;gap:8px;padding:4px 10px 4px 4px;border-radius:999px;border:1px solid var(--rh-line)}
.rh-pill-lines{display:flex;flex-direction:column;font-size:11px;line-height:1.2}
.rh-close{font-size:22px;width:34px;height:34px;border-radius:8px}
.rh-body{flex:1;display:flex;min-height:0}
.rh-rail{width:230px;flex-shrink:0;overflow-y:auto;padding:14px 10px;border-right:1px solid var(--rh-line);background:var(--rh-card);display:flex;flex-direction:column}
.rh-group{margin-bottom:12px}
.rh-group-title{font-size:11px;text-transform:uppercase;letter-spacing:.08em;color:var(--rh-muted);padding:4px 8px;font-weight:700}
.rh-nav{display:flex;align-items:center;width:100%;text-align:left;padding:6px 8px;border-radius:8px}
.rh-nav[aria-current=page]{background:var(--rh-bg);color:var(--rh-accent);font-weight:600}
.rh-tag{margin-left:auto;background:var(--rh-crit);color:#fff;border-radius:999px;font-size:11px;padding:0 7px;font-weight:700}
.rh-footer{margin-top:auto;font-size:11px;color:var(--rh-muted);padding:8px}
.rh-canvas{flex:1;overflow:auto;padding:24px 32px 60px}
.rh-print-header{display:none;margin-bottom:16px}
.rh-print-project{font-size:20px;font-weight:700}
.rh-help{margin-bottom:16px;background:var(--rh-card);border-radius:10px;border:1px solid var(--rh-line)}
.rh-help-toggle{width:100%;text-align:left;padding:10px 14px;font-weight:600;color:var(--rh-accent)!important}
.rh-help-body{padding:0 14px 12px;display:grid;gap:8px}
.rh-help-body h4{font-size:12px;text-transform:uppercase;letter-spacing:.06em;color:var(--rh-muted)}
.rh-help-body ul{padding-left:18px;list-style:disc}
.rh-section{margin-bottom:16px}
.rh-section-title{font-size:24px;font-weight:700}
.rh-section-sub{color:var(--rh-muted);max-width:820px}
.rh-panel{background:var(--rh-card);border-radius:12px;padding:16px 18px;margin-bottom:16px;box-shadow:0 1px 3px #0000001a}
.rh-dark-panel .rh-chart,.rh-dark-panel .rh-hscroll,.rh-dark-panel .rh-debt-bars{background:var(--rh-chart);border-radius:8px}
.rh-panel-head{display:flex;align-items:baseline;gap:10px;margin-bottom:10px}
.rh-panel-title{font-size:15px;font-weight:700}
.rh-note{color:var(--rh-muted);font-size:12px}
.rh-link{margin-left:auto;color:var(--rh-accent)!important;font-size:12px;font-weight:600}
.rh-tiles{display:grid;grid-template-columns:repeat(auto-fit,minmax(170px,1fr));gap:12px;margin-bottom:16px}
.rh-tile{background:var(--rh-card);border-radius:12px;padding:14px 16px;box-shadow:0 1px 3px #0000001a}
.rh-tile-label{font-size:12px;color:var(--rh-muted)}
.rh-tile-value{font-size:28px;font-weight:700}
.rh-tile-unit{font-size:14px;color:var(--rh-muted);font-weight:500;margin-left:2px}
.rh-tile-sub{font-size:12px;color:var(--rh-muted)}
.rh-insights{display:grid;gap:8px}
.rh-insight{display:flex;gap:8px;align-items:baseline}
.rh-dot{width:8px;height:8px;border-radius:50%;flex-shrink:0;transform:translateY(-1px)}
.rh-insight-good .rh-dot{background:var(--rh-good)}.rh-insight-warn .rh-dot{background:var(--rh-warn)}
.rh-insight-crit .rh-dot{background:var(--rh-crit)}.rh-insight-info .rh-dot{background:var(--rh-info)}
.rh-empty{color:var(--rh-muted);padding:8px 0}
.rh-bar{flex:1;height:8px;border-radius:4px;background:var(--rh-line);overflow:hidden;min-width:60px}
.rh-bar-fill{display:block;height:100%;background:var(--rh-accent)}
.rh-hero{display:flex;gap:24px;align-items:center}
.rh-hero-gauge{text-align:center}
.rh-hero-band{font-weight:600;margin-top:4px}
.rh-factors{flex:1;display:grid;gap:10px}
.rh-factor,.rh-act,.rh-gravity-row{display:flex;align-items:center;gap:10px}
.rh-factor-label,.rh-act-label,.rh-gravity-name{width:170px;flex-shrink:0}
.rh-factor-value,.rh-act-figures,.rh-gravity-figures{width:190px;flex-shrink:0;font-size:12px;color:var(--rh-muted)}
.rh-acts,.rh-gravity,.rh-list,.rh-threads{display:grid;gap:8px}
.rh-ring-track{stroke:var(--rh-line)}.rh-ring-value{stroke:var(--rh-accent)}.rh-ring-text{fill:var(--rh-ink);font-weight:700}
.rh-chart{width:100%;height:auto;display:block}
.rh-band{fill:var(--rh-accent);opacity:.07}
.rh-guide{stroke:var(--rh-line);stroke-width:1}
.rh-act-sep{stroke:var(--rh-muted);stroke-dasharray:3 3;opacity:.5}
.rh-area{fill:var(--rh-accent);opacity:.12}
.rh-line{stroke:var(--rh-accent);stroke-width:2.5}
.rh-point{fill:var(--rh-accent);cursor:pointer}.rh-point-peak{fill:var(--rh-amber)}
.rh-axis-label{fill:var(--rh-muted);font-size:12px}
.rh-hscroll{overflow-x:auto;padding:8px 0}
.rh-track-caption{padding:6px 16px 2px;font-size:12px}
.rh-chart-strip{display:block}
.rh-chart-strip [data-scene]{cursor:pointer}
.rh-load{fill:var(--rh-accent);opacity:.55}.rh-load-high{fill:var(--rh-crit);opacity:.85}
.rh-pace-up{fill:var(--rh-good)}.rh-pace-down{fill:var(--rh-crit)}.rh-pace-hold{stroke:var(--rh-muted);stroke-width:3}.rh-pace-none{fill:var(--rh-line)}
.rh-legend{display:flex;flex-wrap:wrap;gap:14px;padding:8px 16px;font-size:12px;color:var(--rh-muted)}
.rh-legend-item i{display:inline-block;width:10px;height:10px;border-radius:2px;vertical-align:middle}
.rh-legend-line::before,.rh-legend-load::before,.rh-legend-up::before{content:"";display:inline-block;width:12px;height:4px;vertical-align:middle;background:var(--rh-accent)}
.rh-legend-load::before{height:10px;background:var(--rh-crit)}.rh-legend-up::before{height:10px;background:var(--rh-good)}
.rh-matrix{border-collapse:separate;border-spacing:3px}
.rh-matrix-name{text-align:left;white-space:nowrap;padding-right:10px;font-weight:600}
.rh-cell{width:16px;min-width:16px;height:16px;border-radius:4px;background:var(--rh-line);cursor:pointer}
.rh-cell-pov{box-shadow:0 0 0 2px var(--rh-amber)}
.rh-matrix-title span{writing-mode:vertical-rl;font-size:11px;color:var(--rh-muted);max-height:140px;overflow:hidden;display:block}
.rh-row-button{display:flex;align-items:center;gap:10px;width:100%;text-align:left;padding:4px 6px;border-radius:8px}
.rh-row-button:disabled{cursor:default}
.rh-code{font-family:ui-monospace,monospace;font-size:12px;color:var(--rh-muted);width:54px;flex-shrink:0}
.rh-chip{display:inline-block;border:1px solid currentColor;border-radius:999px;font-size:11px;padding:0 8px;white-space:nowrap}
.rh-chip-crit{color:var(--rh-crit)}.rh-chip-good{color:var(--rh-good)}.rh-chip-warn{color:var(--rh-warn)}.rh-chip-muted{color:var(--rh-muted)}
.rh-row-button .rh-chip{margin-left:auto}
.rh-link-row{display:flex;align-items:center;gap:10px}
.rh-link-row .rh-row-button{width:auto;margin-left:auto;color:var(--rh-accent)}
.rh-swatch{width:10px;height:10px;border-radius:50%;flex-shrink:0}
.rh-thread-axis{position:relative;height:20px;margin:0 8px}
.rh-axis-guide{position:absolute;top:0;bottom:-4px;width:1px;background:var(--rh-line)}
.rh-axis-act{position:absolute;transform:translateX(-50%);font-size:11px;color:var(--rh-muted)}
.rh-thread-head{display:flex;align-items:center;gap:8px}
.rh-thread-track{position:relative;height:18px;margin:2px 8px}
.rh-span{position:absolute;top:8px;height:2px;background:var(--rh-accent)}
.rh-span-open{background:none;border-top:2px dashed var(--rh-warn)}
.rh-node{position:absolute;top:3px;width:12px;height:12px;margin-left:-6px;border-radius:50%}
.rh-node-plant{border:2px solid var(--rh-accent)!important;background:var(--rh-card)!important}
.rh-node-app{width:6px;height:6px;top:6px;margin-left:-3px;background:var(--rh-accent)!important}
.rh-node-pay{background:var(--rh-accent)!important}
.rh-node-open{border:2px dashed var(--rh-warn)!important}
.rh-debt-bars{display:flex;align-items:flex-end;gap:2px;height:180px;padding:8px}
.rh-debt-col{flex:1;height:100%;display:flex;flex-direction:column;justify-content:flex-end;position:relative;border-radius:3px}
.rh-debt-quiet{background:color-mix(in srgb,var(--rh-warn) 18%,transparent)!important}
.rh-debt-bar{display:block;background:var(--rh-accent);border-radius:2px 2px 0 0;min-height:1px}
.rh-debt-open{position:absolute;bottom:-6px;left:50%;width:4px;height:4px;margin-left:-2px;border-radius:50%;background:var(--rh-amber)}
.rh-debt-axis{display:flex;justify-content:space-between;font-size:11px;color:var(--rh-muted);margin-top:6px}
.rh-scrim{position:fixed;inset:0;background:#0000004d;z-index:1201}
.rh-drawer{position:fixed;top:0;right:0;height:100vh;width:min(440px,100vw);z-index:1202;background:var(--rh-card);box-shadow:-8px 0 24px #00000033;overflow-y:auto;padding:20px 22px;display:flex;flex-direction:column;gap:12px}
.rh-drawer-kicker{font-size:12px;color:var(--rh-muted)}
.rh-drawer-title{font-size:20px;font-weight:700}
.rh-drawer-meta{display:flex;flex-wrap:wrap;gap:8px;font-size:12px}
.rh-drawer h4{font-size:11px;text-transform:uppercase;letter-spacing:.06em;color:var(--rh-muted);margin-bottom:4px}
.rh-pills{display:flex;flex-wrap:wrap;gap:6px}
.rh-pill-char{border-radius:999px;padding:1px 9px;color:#fff;font-size:12px}
.rh-open-beat{margin-top:auto;padding:10px 14px;border-radius:8px;background:var(--rh-accent)!important;color:#fff!important;font-weight:600}
.rh-embed{background:var(--rh-bg);height:100%;overflow:auto}
.rh-print-page{position:static;display:block;background:#fff}
.rh-print-page .rh-canvas{overflow:visible}
.rh-print-page .rh-print-header{display:block}
${inPrintPage(screenOnly)}{display:none!important}
.rh-buttons{display:flex;flex-wrap:wrap;gap:8px;margin-top:10px}
.rh-button{padding:6px 12px;border-radius:8px;border:1px solid var(--rh-line)!important;font-weight:600;font-size:13px}
.rh-button-main{background:var(--rh-accent)!important;color:#fff!important;border-color:var(--rh-accent)!important}
.rh-button-crit{background:var(--rh-crit)!important;color:#fff!important;border-color:var(--rh-crit)!important}
.rh-record-hero h3{font-size:22px;font-weight:700;margin-bottom:8px}
.rh-record-hero p,.rh-record-status p{max-width:760px}
.rh-record-status p{margin-top:8px}
.rh-confirm{display:flex;flex-wrap:wrap;align-items:center;gap:8px;margin-top:12px;padding:10px 12px;border-radius:8px;border:1px solid var(--rh-crit)}
.rh-verdict{display:flex;gap:12px;align-items:flex-start}
.rh-verdict-mark{width:30px;height:30px;border-radius:999px;display:flex;align-items:center;justify-content:center;font-weight:700;color:#fff;background:var(--rh-muted);flex-shrink:0}
.rh-verdict-good .rh-verdict-mark{background:var(--rh-good)}
.rh-verdict-crit .rh-verdict-mark{background:var(--rh-crit)}
.rh-cells{display:grid;grid-template-columns:repeat(auto-fit,minmax(140px,1fr));gap:10px;margin-top:12px}
.rh-cell-box{border:1px solid var(--rh-line);border-radius:8px;padding:8px 10px;display:flex;flex-direction:column}
.rh-cell-box span{font-size:12px;color:var(--rh-muted)}
.rh-calendar{display:flex;gap:3px;overflow-x:auto;padding-bottom:4px}
.rh-week{display:flex;flex-direction:column;gap:3px}
.rh-day{width:12px;height:12px;border-radius:3px;background:var(--rh-line)}
.rh-day-pad{background:transparent}
.rh-day-tint{background:color-mix(in srgb,var(--rh-accent) 15%,transparent)}
.rh-lapse-head{display:flex;align-items:center;gap:14px;margin-bottom:8px}
.rh-lapse-head button{margin-left:auto}
.rh-lapse-slider{width:100%}
.rh-table{width:100%;border-collapse:collapse;font-size:13px}
.rh-table th{text-align:left;color:var(--rh-muted);font-weight:600;border-bottom:1px solid var(--rh-line);padding:4px 8px}
.rh-table td{border-bottom:1px solid var(--rh-line);padding:4px 8px}
.rh-diff-pick{display:flex;flex-wrap:wrap;align-items:center;gap:12px}
.rh-diff-error{color:var(--rh-crit);font-weight:600}
.rh-dossier-entry{padding:8px 0;border-bottom:1px solid var(--rh-line)}
.rh-dossier-entry p{margin-top:4px}
.rh-dossier-line{display:flex;align-items:center;gap:6px;padding:3px 0}
.rh-outline li{padding:4px 0}
.rh-dossier-entry .rh-swatch{display:inline-block;margin-right:6px}
.rh-clickable{cursor:pointer}
.rh-done{color:var(--rh-good);font-weight:600}
.rh-gap{fill:var(--rh-amber);opacity:.15}
.rh-axis{stroke:var(--rh-line);stroke-width:1}
.rh-deadline{stroke:var(--rh-crit);stroke-width:1.5;stroke-dasharray:4 4}
.rh-projected{stroke:var(--rh-good);stroke-width:2;stroke-dasharray:6 4}
.rh-required{stroke:var(--rh-warn);stroke-width:1.5;stroke-dasharray:2 4}
@media print{
  @page{margin:14mm}
  body>*:not(.report-overlay){display:none!important}
  .rh,.rh.rh-theme-dark{${light}}
  *{-webkit-print-color-adjust:exact;print-color-adjust:exact}
  .report-overlay{position:static;display:block;background:#fff;height:auto;overflow:visible}
  .rh-body{display:block}
  .rh-canvas{overflow:visible;padding:0}
  ${screenOnly.join(",")}{display:none!important}
  .rh-print-header{display:block}
  .rh-panel,.rh-tile{break-inside:avoid;box-shadow:none;border:1px solid #e3e5ee}
  .rh-dark-panel .rh-chart,.rh-dark-panel .rh-hscroll,.rh-dark-panel .rh-debt-bars{background:#fff}
}
`;

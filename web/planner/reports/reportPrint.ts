// The stand-alone print page of a report: the canvas markup as shown, the
// report styles, and a script that prints once the page has loaded. It
// opens in the default browser, so it links and loads nothing.

import { escapeXmlText } from "../records/textFormat";
import reportStyles from "./reportStyles.css?raw";

const printDelayMs = 350;

function printTitle(projectName: string, reportTitle: string): string {
  return `${projectName || "Report"} — ${reportTitle}`;
}

export function printDocument({ projectName, reportTitle, canvasHtml }: { projectName: string; reportTitle: string; canvasHtml: string }): string {
  return [
    "<!doctype html>",
    '<html lang="en"><head><meta charset="utf-8">',
    `<title>${escapeXmlText(printTitle(projectName, reportTitle))}</title>`,
    `<style>${reportStyles}\nhtml,body{margin:0;background:#fff}</style>`,
    "</head>",
    `<body class="rh"><div class="report-overlay rh rh-print-page"><div class="rh-canvas">${canvasHtml}</div></div>`,
    `<script>window.addEventListener("load",function(){setTimeout(function(){window.print()},${printDelayMs})});</script>`,
    "</body></html>",
  ].join("");
}

// Served over http(s), the page is an installable app that also starts with the network
// off: its manifest (qub.webmanifest) and its service worker (sw.js), which keeps the page
// for offline use, lie beside it. Opened from the disk there is neither, and nothing is
// asked for.
function qubInstallForOffline() {
  if (!/^https?:$/.test(window.location.protocol)) return;
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'qub.webmanifest';
  document.head.append(manifest);
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch((error) => {
    console.warn('QUB will not work offline:', error);
  });
}

// The program's files in the browser's persistent storage (IndexedDB through the IDBFS
// file system), and the two links that move the quick-save file between the page and the
// disk.
class QubStorage {
  constructor(events) {
    this.events = events;
    this.folder = '/';
    this.openedFolder = '/';
    this.fileName = '';
    this.ready = Promise.resolve();
  }

  setPlaces(folder, openedFolder, fileName) {
    this.folder = folder;
    this.openedFolder = openedFolder;
    this.fileName = fileName;
  }

  sync(populate) {
    return new Promise((resolve) => FS.syncfs(populate, (error) => {
      if (error) console.warn('storage:', error);
      resolve();
    }));
  }

  // Starts reading the stored files; ready resolves once they are there. The first frame is
  // drawn meanwhile, but no event reaches the program before it.
  load() {
    try {
      FS.mkdir(this.folder);
    } catch (e) { /* already there */ }
    FS.mount(IDBFS, {}, this.folder);
    this.ready = this.sync(true);
    this.events.ready = this.ready;
  }

  async flush() {
    await this.ready;
    await this.sync(false);
  }

  storedBytes() {
    try {
      return FS.readFile(this.folder + '/' + this.fileName);
    } catch (e) {
      return null;
    }
  }

  // "Download QuickSave.sav": the stored file as it is; nothing while there is none.
  download() {
    const bytes = this.storedBytes();
    if (!bytes) return false;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = this.fileName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    return true;
  }

  // "Open a QuickSave.sav...": the chosen file goes to the program, which loads it as it
  // loads its own.
  async open(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    FS.writeFile(this.openedFolder + '/' + this.fileName, bytes);
    this.events.post(QubMessages.fileOpened, 0, 0);
  }

  createLinks(parent) {
    const download = document.createElement('a');
    download.href = '#';
    download.id = 'qub-download';
    download.textContent = 'Download ' + this.fileName;
    download.addEventListener('click', (e) => {
      e.preventDefault();
      this.download();
    });
    const chooser = document.createElement('input');
    chooser.type = 'file';
    chooser.id = 'qub-open-file';
    chooser.style.display = 'none';
    chooser.addEventListener('change', () => {
      if (chooser.files.length > 0) this.open(chooser.files[0]);
      chooser.value = '';
    });
    const open = document.createElement('a');
    open.href = '#';
    open.id = 'qub-open';
    open.textContent = 'Open a ' + this.fileName + '...';
    open.addEventListener('click', (e) => {
      e.preventDefault();
      chooser.click();
    });
    parent.append(download, ' ', open, chooser);
  }
}

// The page's quick-save file in the browser's own storage, and the two links that move it
// between the page and the disk.
//
// The stored file is the one truth: the page keeps no copy of it. A save writes it in a
// transaction of its own and is told it succeeded only once that transaction committed; a
// load, the download link and another tab read it afresh. IndexedDB holds it where the
// browser has it, else localStorage.
const kQubDatabase = 'qub-store';
const kQubFiles = 'files';
// How long the page waits for the browser to open its store. A browser whose IndexedDB never
// answers must not hold back the page's events: past this, Save and Load say they couldn't
// until the store is open after all.
const kQubStoreOpenMs = 4000;

class QubStorage {
  constructor(events) {
    this.events = events;
    this.folder = '/';
    this.fileName = '';
    // The files the user opened, each its bytes or null, in the order of their events, until
    // the program takes them.
    this.opened = [];
    this.maxBytes = 0;
    this.database = null;
    this.opening = false; // the store's open asked for and not yet answered
    this.ready = Promise.resolve();
  }

  setPlaces(folder, fileName) {
    this.folder = folder; // where earlier versions of the page kept their files
    this.fileName = fileName;
  }

  // The largest file the program reads; a larger opened file is never read.
  setMaxBytes(maxBytes) {
    this.maxBytes = maxBytes;
  }

  // Opens the store; ready resolves once it is open, or once kQubStoreOpenMs have passed
  // without an answer. Only reading and writing the file wait for it: the window's events
  // never do, so the page is drawn and played even where the browser does not open its
  // storage at once (a plain headless screenshot never does).
  load() {
    this.opening = true;
    const opened = this.openDatabase(kQubDatabase, (db) => db.createObjectStore(kQubFiles)).then(
      (db) => {
        this.database = db;
        this.opening = false;
      },
    );
    const waited = new Promise((resolve) => setTimeout(resolve, kQubStoreOpenMs));
    this.ready = Promise.race([opened, waited]);
  }

  // The database, or null where IndexedDB is missing or refused. create makes its stores
  // when it is new; without create a database that does not exist is not made.
  openDatabase(name, create) {
    return new Promise((resolve) => {
      let request;
      try {
        request = indexedDB.open(name);
      } catch (e) {
        resolve(null);
        return;
      }
      request.onupgradeneeded = () => {
        if (create) {
          create(request.result);
        } else {
          request.transaction.abort();
        }
      };
      request.onsuccess = () => {
        const db = request.result;
        // Another tab's newer page may need the database: this one lets go of it.
        db.onversionchange = () => db.close();
        resolve(db);
      };
      request.onerror = (e) => {
        e.preventDefault();
        resolve(null);
      };
      request.onblocked = () => resolve(null);
    });
  }

  localKey() {
    return 'qub:' + this.fileName;
  }

  // The stored file's bytes as they are now, or null when there is none or the store is not
  // open yet.
  async read() {
    await this.ready;
    if (this.opening) return null;
    if (!this.database) return this.readLocal();
    const stored = await new Promise((resolve) => {
      try {
        const request = this.database
          .transaction(kQubFiles, 'readonly')
          .objectStore(kQubFiles)
          .get(this.fileName);
        request.onsuccess = () => resolve(request.result);
        request.onerror = (e) => {
          e.preventDefault();
          resolve(null);
        };
      } catch (e) {
        resolve(null);
      }
    });
    if (stored instanceof Uint8Array) return stored;
    if (stored === undefined) return this.readEarlierPage();
    return null;
  }

  readLocal() {
    try {
      const text = localStorage.getItem(this.localKey());
      if (text === null) return null;
      return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    } catch (e) {
      return null;
    }
  }

  // A file saved by an earlier version of the page, which kept a file system in IndexedDB:
  // read, never written, and only while this store holds no file of its own.
  async readEarlierPage() {
    const db = await this.openDatabase(this.folder, null);
    if (!db) return null;
    try {
      const record = await new Promise((resolve) => {
        const request = db
          .transaction('FILE_DATA', 'readonly')
          .objectStore('FILE_DATA')
          .get(this.folder + '/' + this.fileName);
        request.onsuccess = () => resolve(request.result);
        request.onerror = (e) => {
          e.preventDefault();
          resolve(null);
        };
      });
      return record && record.contents ? new Uint8Array(record.contents) : null;
    } catch (e) {
      return null; // no such store there
    } finally {
      db.close();
    }
  }

  // Stores bytes as the file in a transaction of their own: true once it has committed,
  // false when the browser refused it (quota, private mode, a closed database) or has not
  // opened the store yet, which leaves the stored file as it was.
  async write(bytes) {
    await this.ready;
    if (this.opening) return false;
    if (!this.database) return this.writeLocal(bytes);
    return new Promise((resolve) => {
      try {
        const transaction = this.database.transaction(kQubFiles, 'readwrite', {
          durability: 'strict',
        });
        transaction.oncomplete = () => resolve(true);
        transaction.onabort = () => resolve(false);
        transaction.onerror = (e) => e.preventDefault();
        transaction.objectStore(kQubFiles).put(new Uint8Array(bytes), this.fileName);
      } catch (e) {
        resolve(false);
      }
    });
  }

  writeLocal(bytes) {
    try {
      localStorage.setItem(this.localKey(), btoa(String.fromCharCode(...bytes)));
      return true;
    } catch (e) {
      return false;
    }
  }

  // "Download QuickSave.sav": the stored file as it is now; nothing while there is none.
  async download() {
    const bytes = await this.read();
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
  // loads its own. Its size is looked at first: a file larger than any quick-save is not
  // read at all, and the program gets none ("Couldn't Load").
  async open(file) {
    let bytes = null;
    if (file.size <= this.maxBytes) {
      try {
        bytes = new Uint8Array(await file.arrayBuffer());
      } catch (e) {
        /* unreadable: none */
      }
    }
    this.opened.push(bytes);
    this.events.post(QubMessages.fileOpened, 0, 0);
  }

  takeOpened() {
    return this.opened.length > 0 ? this.opened.shift() : null;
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

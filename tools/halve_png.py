#!/usr/bin/env python3
# Halves PNG screenshots in place (a 2x2 box filter, 8-bit RGB or RGBA in, RGB out), for the
# docs where imagemagick is not installed: tools/halve_png.py docs/screenshots/feedback/*.png
import sys, zlib, struct
def read(path):
    d=open(path,'rb').read(); assert d[:8]==b'\x89PNG\r\n\x1a\n'
    i=8; idat=b''; w=h=ct=None
    while i<len(d):
        n,=struct.unpack('>I',d[i:i+4]); t=d[i+4:i+8]; c=d[i+8:i+8+n]; i+=12+n
        if t==b'IHDR': w,h,bd,ct,_,_,il=struct.unpack('>IIBBBBB',c); assert bd==8 and il==0 and ct in (2,6)
        elif t==b'IDAT': idat+=c
    bpp=3 if ct==2 else 4; raw=zlib.decompress(idat); stride=w*bpp
    rows=[]; prev=bytearray(stride); p=0
    for y in range(h):
        f=raw[p]; line=bytearray(raw[p+1:p+1+stride]); p+=1+stride
        for x in range(stride):
            a=line[x-bpp] if x>=bpp else 0; b=prev[x]; c=prev[x-bpp] if x>=bpp else 0
            if f==1: line[x]=(line[x]+a)&255
            elif f==2: line[x]=(line[x]+b)&255
            elif f==3: line[x]=(line[x]+((a+b)>>1))&255
            elif f==4:
                pa=abs(b-c); pb=abs(a-c); pc=abs(a+b-2*c)
                pr=a if pa<=pb and pa<=pc else (b if pb<=pc else c); line[x]=(line[x]+pr)&255
        rows.append(line); prev=line
    return w,h,bpp,rows
def write(path,w,h,rows):
    raw=b''.join(b'\x00'+bytes(r) for r in rows)
    def chunk(t,c): return struct.pack('>I',len(c))+t+c+struct.pack('>I',zlib.crc32(t+c)&0xffffffff)
    open(path,'wb').write(b'\x89PNG\r\n\x1a\n'+chunk(b'IHDR',struct.pack('>IIBBBBB',w,h,8,2,0,0,0))+chunk(b'IDAT',zlib.compress(raw,9))+chunk(b'IEND',b''))
for path in sys.argv[1:]:
    w,h,bpp,rows=read(path); out=[]
    for y in range(0,h-1,2):
        r0,r1=rows[y],rows[y+1]; line=bytearray()
        for x in range(0,w-1,2):
            for k in range(3):
                i=x*bpp+k; j=i+bpp
                line.append((r0[i]+r0[j]+r1[i]+r1[j]+2)>>2)
        out.append(line)
    write(path,w//2,h//2,out)
